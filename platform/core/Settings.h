#pragma once
// The settings store of the user: what other systems keep in the registry under
// "\Software\Karvo\" lives here in one INI file per user. Callers name a value
// by the registry-style key and the value name, for example
// value(u"\\Software\\Karvo\\StorMesBoxType\\", u"IfMesBox"); the key below
// "\Software\Karvo\" becomes the INI group ("StorMesBoxType/IfMesBox"). Value
// names compare without regard to case, as in the registry.
//
// The file is $ORVIA_CONFIG_DIR/Orvia.ini when that variable is set, otherwise
// Karvo/Orvia.ini in the user's configuration folder (XDG_CONFIG_HOME,
// normally ~/.config). Tests point the store at a temporary file with useFile().
// All members may be called from any thread.

#include <QMutex>
#include <QSettings>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <memory>

namespace orvia {

class Settings {
public:
    explicit Settings(const QString& fileName);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The process-wide store, opened on first use at defaultFileName().
    static Settings& instance();
    // Replaces the process-wide store by one over `fileName`. Only for start-up
    // and tests: references obtained earlier from instance() become invalid.
    static void useFile(const QString& fileName);
    static QString defaultFileName();

    QString fileName() const;

    QVariant value(QStringView key, QStringView name, const QVariant& fallback = {}) const;
    QString stringValue(QStringView key, QStringView name, const QString& fallback = {}) const;
    void setValue(QStringView key, QStringView name, const QVariant& value);
    bool contains(QStringView key, QStringView name) const;
    void remove(QStringView key, QStringView name);
    // The names of the values directly under a key (not of its sub-keys).
    QStringList valueNames(QStringView key) const;
    // Writes pending changes to the file.
    void sync();
    // The same, raising Exception (naming the file) when the file cannot be
    // written or read: a caller that tells the user "saved" asks this one.
    void commit();

    // The INI path of a registry-style key and value name.
    static QString pathOf(QStringView key, QStringView name);

private:
    // The path the store keeps the value under (its name matched without case); the mutex is held.
    QString storedPath(QStringView key, QStringView name) const;

    mutable QMutex m_mutex;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace orvia
