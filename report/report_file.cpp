/*
 * Chooses the report's format from the path's ending and paints the report through the matching
 * sink into a file that OutputFile owns. WriteReport opens the OutputFile, lends its descriptor to
 * a QFile, paints and finishes the sink, flushes, and commits last. A failure at any step before
 * that returns its message without reaching Commit.
 */
#include "report_file.h"

#include <algorithm>
#include <cctype>

#include <QFile>

#include "output_file.h"
#include "page_sink.h"
#include "report_document.h"

namespace rotekar::report {

namespace {

constexpr int PngDpi = 150;

// `ending` must be lower case, because only the copy of the text is lowered: "Report.PDF" matches
// ".pdf".
bool EndsWith(std::string text, std::string_view ending) {
    // The unsigned char parameter matters: tolower is undefined for the negative values that bytes
    // of non-ASCII names can have as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.ends_with(ending);
}

// NameIsOnlyEnding relies on both accepted endings having this length.
constexpr std::size_t EndingLength = 4; // ".pdf", ".png"

// The language and title as XMP: Qt's writer has no call for the catalogue's language.
QByteArray Metadata(const QString& title) {
    // A title with "&" or "<" would otherwise break the XML it is placed in.
    QString escaped = title.toHtmlEscaped();
    return QStringLiteral(
               "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
               "<x:xmpmeta xmlns:x='adobe:ns:meta/'>"
               "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
               "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
               "xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>"
               "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>"
               "<dc:language><rdf:Bag><rdf:li>ru-RU</rdf:li></rdf:Bag></dc:language>"
               "<dc:format>application/pdf</dc:format>"
               "<xmp:CreatorTool>rotekar-report</xmp:CreatorTool>"
               "<pdf:Producer>rotekar-report</pdf:Producer>"
               "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='w'?>")
        .arg(escaped)
        .toUtf8();
}

} // namespace

std::optional<ReportFormat> FormatOfName(const std::string& path) {
    if (EndsWith(path, ".pdf"))
        return ReportFormat::Pdf;
    if (EndsWith(path, ".png"))
        return ReportFormat::Png;
    return std::nullopt;
}

bool NameIsOnlyEnding(const std::string& path) {
    const auto slash = path.rfind('/');
    // For "./out/.pdf" the last slash is at 5, so the name starts at 6 and 10 - 6 leaves just the
    // ending's 4 characters. Without a slash the whole path is the name.
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    return FormatOfName(path) && path.size() - start == EndingLength;
}

std::optional<std::string> WriteReport(const std::string& path, ReportFormat format,
                                       const ReportContent& content, const QString& version) {
    OutputFile output(path);
    if (auto problem = output.Open())
        return problem;
    QFile file;
    // DontCloseHandle leaves the descriptor with `output`, so closing the QFile does not take it
    // away before Commit.
    if (!file.open(output.Descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return file.errorString().toStdString();
    const QString title = DocumentTitle(content);
    if (format == ReportFormat::Pdf) {
        PdfSink sink(file, title, Metadata(title));
        PaintReport(sink, content, version);
        // The file's own error is preferred as the more exact cause; the general text covers a
        // sink that fails while the file reports nothing.
        if (!sink.Finish())
            return file.error() != QFileDevice::NoError
                       ? file.errorString().toStdString()
                       : std::string("the PDF could not be written");
    } else {
        ImageSink sink(PngDpi);
        PaintReport(sink, content, version);
        sink.Finish();
        if (!sink.Image().save(&file, "PNG"))
            return file.error() != QFileDevice::NoError
                       ? file.errorString().toStdString()
                       : std::string("the image could not be encoded");
    }
    // Buffered bytes reach the descriptor here, so a late write error such as a full disk is
    // returned instead of being committed.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return file.errorString().toStdString();
    file.close();
    return output.Commit();
}

} // namespace rotekar::report
