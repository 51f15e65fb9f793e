// Every value under a registry key and its subkeys, with its type and data, to compare a key before and
// after something that should have left it alone.
#pragma once

#include <windows.h>

#include <map>
#include <string>

// Keyed by the subkey path and the value's name ("OptPrivNames\Item0"); each value as its type and
// bytes. Empty when the key does not exist.
std::map<std::string, std::string> RegistrySnapshot(HKEY root, LPCSTR path);
