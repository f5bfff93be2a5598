// The yardstick of the start-up benchmark: the smallest Qt Widgets program
// that shows a main window with a menu bar of the same shape as Mirelune's
// (two menus of eight and four items, four plain items), built with the same
// flags. With MIRELUNE_QUIT_WHEN_SHOWN set it reports its first paint the way
// Mirelune does (FirstPaintReport.h), and ends.

#include "FirstPaintReport.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

class Window : public QMainWindow
{
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QMainWindow::paintEvent(event);
        FirstPaintReport::afterFirstPaint(this);
    }
};

void addMenu(QMenuBar *bar, const QString &title, int items, bool separatorBeforeLast)
{
    QMenu *menu = bar->addMenu(title);
    for (int i = 1; i <= items; ++i) {
        if (separatorBeforeLast && i == items)
            menu->addSeparator();
        menu->addAction(QStringLiteral("%1 item %2").arg(title).arg(i));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Window window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    QMenuBar *bar = window.menuBar();
    addMenu(bar, QStringLiteral("First menu"), 8, true);
    bar->addAction(QStringLiteral("Second"));
    bar->addAction(QStringLiteral("Third"));
    bar->addAction(QStringLiteral("Fourth"));
    addMenu(bar, QStringLiteral("Fifth menu"), 4, false);
    bar->addAction(QStringLiteral("Exit"));
    window.setCentralWidget(new QLabel(QStringLiteral("Hello")));
    window.resize(792, 554);
    window.show();
    return app.exec();
}
