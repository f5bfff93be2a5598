// Fuzz target of the RTF reader. Any input must load without a crash, a
// sanitizer report, a hang or runaway memory; and what the reader made of it
// must survive the writer: read, write, read again gives the same text and
// the same pictures.

#include "RtfReader.h"
#include "RtfWriter.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QString text(const QTextDocument &document)
{
    QString out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        out += block.text() + u'\n';
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtfreader";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives as long as the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTextDocument first;
    const RtfReader::Result read = RtfReader::read(QByteArrayView(data, qsizetype(size)), &first);
    const QByteArray rtf = RtfWriter::toRtf(&first);
    QTextDocument second;
    const RtfReader::Result reread = RtfReader::read(rtf, &second);
    if (text(first) != text(second) || read.pictures != reread.pictures || reread.picturesSkipped != 0) {
        std::fprintf(stderr, "round trip changed the document:\n%s\n---\n%s\n", qPrintable(text(first)),
                     qPrintable(text(second)));
        std::abort();
    }
    return 0;
}
