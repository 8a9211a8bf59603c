#pragma once

#include <QIcon>

// The small pictures of the main menu, the playlist window's tool buttons and
// the task editor, drawn in code over one palette rather than shipped. The
// tool buttons' pictures are 16 x 12, the others 16 x 16.
enum class Glyph {
    // the main menu
    Open, Control, Play, Stop, Previous, Next, Louder, Softer, List, About, Minimize, Exit,
    // the playlist window's tool buttons
    Load, Add, Delete, Clear, Save,
    // the task editor
    Speaker, Folder, NewList, Tick,
};

QIcon glyphIcon(Glyph glyph);
