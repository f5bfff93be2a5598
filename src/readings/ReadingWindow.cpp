#include "ReadingWindow.h"

#include "Forms.h"
#include "GameMenu.h"
#include "GoldButton.h"
#include "KeyboardFocus.h"
#include "SkyPicture.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>

namespace {

const QString kTextBoxStyle = QStringLiteral(
    "QTextEdit { background: #fbf5e6; color: #2b1d3a; border: 1px solid #b8913f; border-radius: 6px; padding: 4px; }"
    // The keyboard's place: a deeper gold edge, as the buttons' focus ring.
    "QTextEdit[keyboardFocus=\"true\"] { border: 3px solid #e9a514; padding: 2px; }");
const QString kButtonStyle = QStringLiteral(
    "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f7e7b4, stop:1 #d9b75e);"
    " color: #2b1d3a; border: 1px solid #8a6a22; border-radius: 5px; }"
    "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff3cc, stop:1 #e6c774); }"
    "QPushButton:pressed { background: #caa64c; }"
    "QPushButton:disabled { color: #8b8194; background: #d8d2c4; }");

} // namespace

ReadingWindow::ReadingWindow(const QString &name, const QString &caption, QWidget *parent, bool sky)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips::size(12000, 9000));
    if (sky)
        m_sky = SkyPicture::pixmap(QStringLiteral("nebo3.jpg"), devicePixelRatioF());
    Forms::centreOnScreen(this);
}

QPushButton *ReadingWindow::addButton(const char *name, const QString &text, int left, int top, int width, int height)
{
    auto *button = new GoldButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(Twips::rect(left, top, width, height));
    button->setFont(Twips::font(QStringLiteral("Tahoma"), 9.75, true));
    button->setStyleSheet(kButtonStyle);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QTextEdit *ReadingWindow::addTextBox(const char *name, int left, int top, int width, int height)
{
    auto *box = new QTextEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(Twips::rect(left, top, width, height));
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setFont(Twips::font(QStringLiteral("Tahoma"), 9.75, true));
    box->setStyleSheet(kTextBoxStyle);
    box->setTabChangesFocus(true);
    KeyboardFocus::markOn(box);
    return box;
}

void ReadingWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_sky.isNull()) {
        p.fillRect(rect(), Twips::color(0x0033242B));
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), m_sky);
}

void ReadingWindow::closeEvent(QCloseEvent *event)
{
    // Closed by the window system instead of "Back": leave the game all the same.
    if (!Forms::isBeingUnloaded(this))
        GameMenu::leaveGameClosedByUser();
    QWidget::closeEvent(event);
}
