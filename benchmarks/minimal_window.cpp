// The yardstick of the start-up benchmark: the smallest Qt Widgets program
// that shows a main window, built with the same flags as Mirelune. With
// MIRELUNE_QUIT_WHEN_SHOWN set it ends as soon as its window is painted.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

namespace {
class Window : public QMainWindow
{
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QMainWindow::paintEvent(event);
        if (qEnvironmentVariableIsSet("MIRELUNE_QUIT_WHEN_SHOWN"))
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Window window;
    window.menuBar()->addAction(QStringLiteral("Exit"));
    window.setCentralWidget(new QLabel(QStringLiteral("Hello")));
    window.resize(792, 554);
    window.show();
    return app.exec();
}
