#pragma once

#include <QIcon>
#include <QString>

// The pictures of the tool bars and of the model browser's nodes: drawn at run time, so the
// program carries no image files.
QIcon browserGroupIcon();
QIcon browserLeafIcon();
// A tool-button picture showing a short glyph.
QIcon glyphIcon(const QString& glyph);
