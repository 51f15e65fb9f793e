// What the icon resources of the test program hold, read the way the system's loader reads them.
#pragma once

#include <windows.h>

#include <vector>

struct IconImage
{
    int width;
    int bitCount;
};

// The images of the icon as its directory lists them; empty when there is no such icon.
std::vector<IconImage> IconImagesOf(UINT id);
// The width of the image that the loader picks for the size: the size itself when the icon holds
// such an image; another width means the loader would scale a picture of another size.
int PickedIconWidth(UINT id, int size);
// The size of the icon that LoadImage gives when asked for the size.
SIZE LoadedIconSize(UINT id, int size);
