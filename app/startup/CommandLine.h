#pragma once
// The client's command line: one list of key=value items, keys matched
// without regard to case, every value upper-cased. The same grammar is written
// back for a restart. No password is ever put on a command line (a process
// list shows it): "aPassword=" is read and ignored with a warning, and a
// restart hands the login over through the child's environment.

#include <QString>
#include <QStringList>

namespace orvia {

struct TCommandLine {
    QString ServerName;
    QString HostName;
    QString SuiteName;
    QString UserName;
    QString Password; // what "aPassword=" held; never used for a login
    QString FromSAAS;
    long long ParentHandle = 0;
    QString ExteriorID;
    QString LoginType;
};

// The whole command line as one text; the program path is its first item.
TCommandLine ParseCommandLine(const QString& commandLine);
// The items of a process's arguments joined as the command line text.
QString CommandLineText(const QStringList& arguments);
// The decided login type: "1" by default, "2" when server and account set are given.
QString DecideLoginType(const TCommandLine& line);

// The restart line: every item quoted; the password item stays empty.
QString BuildRestartCommandLine(const QString& programPath, const TCommandLine& values);
// The environment variable a restart hands the password over in; read once and cleared.
inline constexpr const char* RestartPasswordVariable = "ORVIA_RESTART_PASSWORD";
QString TakeRestartPassword();

} // namespace orvia
