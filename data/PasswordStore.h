// The one password of the program's settings: never stored in the clear, but as a salted
// PBKDF2-HMAC-SHA-256 digest of its case-folded text. A value of earlier versions that holds the
// password itself is recognised and turned into the digest.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "classlib/String.h"
#include "util/UtilPbkdf2.h"

const unsigned kPasswordIterations = 600000;
// A stored digest with a count outside these is malformed: a huge count would hold the window's
// thread for as long as the check ran.
const unsigned kPasswordMinIterations = 1000;
const unsigned kPasswordMaxIterations = 10000000;
const ULONG kPasswordSaltBytes = 16;
// The longest password, in characters, and the longest stored value of the old plain form.
const int kPasswordMaxLength = 20;

// TRUE when the setting holds anything at all: only an absent or empty value means no password.
BOOL PasswordIsSet();
// TRUE when a password is set and the typed text is it, in any letter case. A plain value that
// matches, or a digest made with fewer iterations, is stored again as a new digest.
BOOL PasswordMatches(LPCSTR typed);
BOOL PasswordMatchesText(const std::wstring& typed);
// An empty text removes the password. FALSE when nothing was stored: no random bytes could be
// had, or the setting could not be written.
BOOL PasswordSave(LPCSTR text);
BOOL PasswordSaveText(const std::wstring& text);
// At start-up of the instance that goes on running: a plain value becomes its digest.
BOOL PasswordUpgradeStored();
// Where the password is kept, for the message that it could not be stored.
CString PasswordKeyPath();

// The stored form of a password with the given salt and iteration count.
CString PasswordDigestText(const std::wstring& password, unsigned iterations, const UtilBytes& salt);

// The source of the salt; tests replace it and put UtilCryptoRandom back.
std::function<BOOL(BYTE*, ULONG)>& PasswordRandomSource();
// The key stretching of every digest made or checked; tests replace it and put UtilPbkdf2Sha256 back.
using PasswordStretchFunction =
    std::function<UtilBytes(const void*, size_t, const void*, size_t, unsigned, size_t)>;
PasswordStretchFunction& PasswordStretchSource();
