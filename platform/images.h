// Images: loading by content, tile sheets, plain and drawable images, deletion, the colour key and
// screenshots. An image is an int handle (never 0, -1 on failure); every call refuses 0, -1 and a
// stale handle harmlessly.
#pragma once

// Image files are recognised by their content (BMP, JPEG, PNG, TGA, DDS, TIFF, then the raw "BGRA"
// form), never by their names, and are read through the stream table the game installed.
// Under asynchronous loading the handle comes back at once; IsHandleLoading reports 1 until the
// decoded picture has been uploaded on the main thread, and -1 once a failed load dropped it.
int LoadImageFile(const char* path);
// Cuts one file into count equal tiles, row-major, into handles[0..count-1]; count may be below
// columns x rows. 0, or -1 with every handle set to -1 when the file or the grid does not fit.
int LoadImageTiles(const char* path, int count, int columns, int rows, int tileWidth, int tileHeight, int* handles);
// Pictures the game will load at its start, named before InitializeKit so that they are read and
// checked while the kit makes its window; each is still loaded by its own call, in the game's
// order, with the same result. The colour key they are read ahead with applies to the ones named
// after it (none until it is set); a load under another key reads its picture itself.
void SetPrefetchColorKey(int red, int green, int blue);
void PrefetchPicture(const char* path);
void PrefetchPictureTiles(const char* path, int count, int columns, int rows, int tileWidth, int tileHeight);
// A dissolve pattern: its brightness decides where an image drawn through it is cut away first.
int LoadDissolveImage(const char* path);
int GetImageSize(int image, int* width, int* height);   // 0, or -1 for a bad handle
// The size of the texture behind the image: u x width is the pixel column inside the image.
int GetImageTextureSize(int image, int* width, int* height);

// A plain image of the given size, cleared to transparent black; drawable and with alpha when the
// creation flags below say so (or alpha is nonzero).
int CreateImage(int width, int height, int alpha);
void SetCreateAsRenderTarget(int on);
void SetCreateWithAlpha(int on);

int DeleteImage(int image);   // 0, or -1 for a bad handle
void DeleteAllImages();       // render targets too; a target that was selected falls back to the back buffer
// The kit offers no soft images or masks to the game, so there are never any to delete.
void DeleteAllSoftImages();
void DeleteAllMasks();
// Decodes every loaded image again from its file (after the graphics device was rebuilt).
void ReloadAllImages();

// Pixels of exactly this colour become transparent in every image loaded after the call.
void SetColorKey(int red, int green, int blue);
// Every texture here is 32-bit with alpha whatever the mode, so the mode changes nothing.
void SetTextureConversionMode(int mode);

// Saves the rectangle of the current render target as a PNG file (game path); -1 when it fails.
int SaveScreenPng(int x1, int y1, int x2, int y2, const char* path, int compression);
// Saves it as a new file that replaces none: "<stem>.png", or when something has that name
// "<stem>_2.png", "<stem>_3.png" and on, each created only if nothing stands there at that moment.
// Returns 0, or -1 after one log line saying why no picture was saved.
int SaveNewScreenPng(int x1, int y1, int x2, int y2, const char* stem, int compression);
