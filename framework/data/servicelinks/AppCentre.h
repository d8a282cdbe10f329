#pragma once
// The application centre's client side: the shared component folder, the
// catalogue read from its registry file "RegInf", and keeping downloaded
// application files and shared resources at the edition the download service
// lists. A file reaches its place only through the download client, which
// writes nothing whose announced checksum does not match.
//
// Hosted (in-window) component applications do not exist on this platform:
// OpenComApplication finds the application and refuses with a clear message.
//
// On this platform files carry no version resource, so the edition of a
// downloaded file is the one its folder's "update.ini" records (section
// "Parameter", resource number = edition), written after every download.

#include "framework/data/servicelinks/Download.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace orvia {

class TDataSet;

inline constexpr char16_t AppCentreSettingsKey[] = u"\\Software\\Karvo\\AppCentre\\";
// The name of the application centre inside its messages.
inline constexpr char16_t AppCentreName[] = u"应用中心";

// The shared component folder (setting ComFolder, by default
// <user data>/Varnel软件/Com/), created when missing; ends with "/".
QString comFolder();

// The download service host: empty at start, set before the centre is used.
QString downloadServiceHost();
void setDownloadServiceHost(const QString& host);
// The port of the download service test and transfers (5852; tests move it).
int downloadServicePort();
void setDownloadServicePort(int port);

// How the centre talks to the user and shows transfers; the defaults show nothing.
struct AppCentreUi {
    std::function<void(const QString& text)> message;          // OK only
    std::function<bool(const QString& text)> retryOrCancel;    // true: Retry
    std::function<std::unique_ptr<DownloadProgress>()> window; // progress window of a transfer
};
AppCentreUi& appCentreUi();

void CreateApplicationListFields(TDataSet& dataSet);
// Appends the catalogue of kind "0" (the registry file); other kinds add nothing.
void LoadApplicationList(TDataSet& list, QString& Title, const QString& Kind, const QString& Group, bool Clear);

bool UpgradeApplicationFile(const QString& File);
bool DownloadResource(const QString& Customer, const QString& Kind, const QString& ResourceNo, const QString& ResourceName,
                      QString Folder, bool& Changed, QString& File);
void DownloadResources(const QString& Customer, const QString& Names, const QString& Folder);

// True when the file exists and another process holds a lock on it (or it
// cannot be opened for reading).
bool IsFileLocked(const QString& File);
// Adds the process number of every running process of that executable (names
// compared ignoring case) to `list`; returns how many there are.
int CountRunningInstances(const QString& ExePath, QList<qint64>& list);

QString ReadEditionIni(const QString& File, const QString& ResourceNo);
void WriteEditionIni(const QString& File, const QString& ResourceNo, const QString& Value);

// Finds the application of that class identifier; none (false) for an unknown
// one or "HomePage". A known one raises with the message that hosted
// applications cannot be opened here.
bool OpenComApplication(const QString& GUID);

} // namespace orvia
