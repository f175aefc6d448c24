#pragma once

#include "platform/ProgramFolders.h"

#include <QByteArray>
#include <QImage>

// The main window's wallpaper: two JPEG pictures installed beside the program, one for screens of 32-bit
// colour (number 18) and one for the others (number 17), decoded with libjpeg.
namespace ui {

// The picture in RGB; a null image when the data is not a whole, valid JPEG picture (a damaged or cut-off
// file gives no picture rather than a partly grey one).
QImage DecodeJpeg(const QByteArray& data);

// The file of wallpaper number resId in the folder.
QString WallpaperFile(int resId, const QString& folder = platform::programFolder());

// Puts wallpaper number resId into picture. False, with the picture as it was, when the file is missing or is
// not a valid JPEG picture: the station then simply runs without the wallpaper.
bool LoadWallpaperPicture(int resId, QImage& picture, const QString& folder = platform::programFolder());

// Bits per pixel of the screen; 0 when there is none.
int ScreenColorDepth();

} // namespace ui
