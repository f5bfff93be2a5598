#pragma once

#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cmath>

// A program folder for the tables: background picture and the two sounds,
// written by the test so it does not depend on the build's generated files.
namespace TableTestSupport {

inline bool writeWave(const QString &path, int milliseconds, double frequency)
{
    const int rate = 22050;
    const int samples = rate * milliseconds / 1000;
    QByteArray data;
    QDataStream pcm(&data, QIODevice::WriteOnly);
    pcm.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < samples; ++i)
        pcm << qint16(8000 * std::sin(2 * M_PI * frequency * i / rate));

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + data.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(data.size());
    out.writeRawData(data.constData(), int(data.size()));
    return out.status() == QDataStream::Ok;
}

// A night sky of the table's own: a dark gradient with a few stars, smaller
// than the window so the background colour shows at its right and bottom.
inline bool writeBackground(const QString &path)
{
    QImage sky(700, 520, QImage::Format_RGB32);
    QPainter p(&sky);
    QLinearGradient gradient(0, 0, 0, sky.height());
    gradient.setColorAt(0, QColor(10, 14, 40));
    gradient.setColorAt(1, QColor(40, 50, 90));
    p.fillRect(sky.rect(), gradient);
    p.setPen(QColor(250, 250, 220));
    for (int i = 0; i < 160; ++i)
        p.drawPoint((i * 151) % sky.width(), (i * 97 + i * i) % sky.height());
    p.end();
    return sky.save(path, "JPG", 90);
}

inline bool writeProgramFolder(const QString &folder)
{
    return writeBackground(folder + QStringLiteral("/nebo3.jpg"))
        && writeWave(folder + QStringLiteral("/zvuk.wav"), 60, 880)
        && writeWave(folder + QStringLiteral("/backarte.wav"), 1500, 440);
}

inline bool near(const QColor &a, const QColor &b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace TableTestSupport
