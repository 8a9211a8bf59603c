#pragma once

#include <QImage>

// The window faces, drawn around the places of the controls that sit on
// them; everything outside the outline is the face mask colour.
QImage mainFace();      // 340 x 59, normal mode
QImage mainMiniFace();  // 340 x 30, mini mode
QImage playlistFace();  // 317 x 300
