#pragma once
// A script of answers for the program's own windows, for the test that runs
// the built program under a real X server and for the pictures of
// scripts/screens: set by ORVIA_UI_SCRIPT to a file of lines, run one after
// the other as the windows appear (each wait gives up after 60 s, ending the
// program with code 3):
//   wait <objectName>            a shown widget of that name
//   set <objectName> <text>      the text of an edit or an editable combo box
//   click <objectName>           press a button
//   menu <objectName> <caption>  run the menu entry of that caption of the window holding the widget
//   shot <objectName> <file>     save the window as a picture
//   screen <objectName> <file>   save the X screen as the server shows it, and the window's rectangle in <file>.rect
//   place <objectName> <file>    write the widget's middle on the screen ("x y") into the file
//   gone <objectName>            until no widget of that name is shown
//   title <objectName> <file>    write the window's title into the file
//   pause <ms>                   let the program run that long
//   report <file>                milliseconds since start of each wait, and the resident memory
//   quit                         end the program

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace orvia {

class UiScript : public QObject {
    Q_OBJECT
public:
    UiScript(const QString& file, const QElapsedTimer& sinceStart);
    // A script from ORVIA_UI_SCRIPT, or none.
    static UiScript* fromEnvironment(const QElapsedTimer& sinceStart);

private:
    void step();
    QStringList m_lines;
    int m_at = 0;
    QTimer m_timer;
    QElapsedTimer m_waiting;
    const QElapsedTimer& m_sinceStart;
    QStringList m_report;
};

// The resident memory of this process in MB (VmRSS), 0 when unknown.
double residentMegabytes();

} // namespace orvia
