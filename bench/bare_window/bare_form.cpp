// A second floor of the start-up benchmark: the least sign-in screen Qt Widgets makes (two
// labels, two fields and a button in the system's default face, laid out in a window of the
// app's size), shown, printing the moment its first frame is painted as bare_window does. Its
// first text costs what any screen with text costs here: the font database's listing of the
// system's faces and the first font engine, which the bare window never asks for.
#include "FirstPaintWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstPaintWindow window;
    auto* layout = new QVBoxLayout(&window);
    layout->addStretch();
    layout->addWidget(new QLabel(QStringLiteral("E-mail")));
    layout->addWidget(new QLineEdit);
    layout->addWidget(new QLabel(QStringLiteral("Password")));
    auto* password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    layout->addWidget(password);
    layout->addWidget(new QPushButton(QStringLiteral("Sign in")));
    layout->addStretch();
    window.resize(640, 960);
    window.show();
    return app.exec();
}
