// The yardstick of the start-up benchmark: the smallest Qt Widgets program
// that shows a main window, built with the same flags as Mirelune. With
// MIRELUNE_QUIT_WHEN_SHOWN set it prints "shown <ms since the epoch>" when its
// window is first painted, and ends.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QDateTime>
#include <QTimer>

#include <cstdio>

namespace {
class Window : public QMainWindow
{
    bool m_reported = false;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QMainWindow::paintEvent(event);
        if (qEnvironmentVariableIsSet("MIRELUNE_QUIT_WHEN_SHOWN") && !m_reported) {
            m_reported = true;
            std::fprintf(stderr, "shown %lld\n", QDateTime::currentMSecsSinceEpoch());
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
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
