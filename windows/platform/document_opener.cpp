#include "document_opener.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

namespace rotekar::platform {

namespace {

TDocumentOpener& CurrentOpener() {
    static TDocumentOpener opener;
    return opener;
}

// xdg-open reports nothing useful at once (without a desktop session it even stays in the
// foreground until the viewer ends), so the decision is taken before starting it: is an
// application registered for the type?
bool HasApplicationFor(const QString& mimeType) {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForStarted(2000))
        return false;
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return false;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

bool OpenDocument(const QString& fileName) {
    const TDocumentOpener& opener = CurrentOpener();
    return opener ? opener(fileName) : OpenWithDesktop(fileName);
}

void SetDocumentOpener(TDocumentOpener opener) {
    CurrentOpener() = std::move(opener);
}

bool OpenWithDesktop(const QString& fileName) {
    const QFileInfo document(QDir::current(), fileName);
    if (!document.isFile() || !document.isReadable())
        return false;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(document);
    if (!type.isValid() || !HasApplicationFor(type.name()))
        return false;
    return QProcess::startDetached(QStringLiteral("xdg-open"), {document.absoluteFilePath()});
}

} // namespace rotekar::platform
