// Opens a document in the application that the desktop associates with its type, without
// waiting for that application. The answer comes at once: whether a viewer was started.
#pragma once

#include <QString>
#include <functional>

namespace rotekar::platform {

// Given the document's name as the program holds it; true when a viewer was started.
using TDocumentOpener = std::function<bool(const QString& fileName)>;

// Opens through the opener in use (the desktop's, unless replaced).
bool OpenDocument(const QString& fileName);

// Replaces the opener (tests simulate the desktop with it); an empty one restores the
// desktop's.
void SetDocumentOpener(TDocumentOpener opener);

// The desktop's way: the name is looked up relative to the current working folder; the
// document must be a readable file there and the desktop must have an application for its
// type. xdg-open is then started detached, with no shell in between.
bool OpenWithDesktop(const QString& fileName);

} // namespace rotekar::platform
