/*
 * Maps registry-style keys and value names to paths in one INI file and serves them through a
 * single QSettings object. Reading, writing, testing or removing a value takes m_mutex and then
 * lets storedPath() pick the spelling already stored, so these calls meet the same entry. The
 * process-wide store is built on first use and lives until useFile() replaces it.
 */
#include "platform/core/Settings.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Guarded.h"

#include <QDir>
#include <QStandardPaths>

namespace orvia {

namespace {

Guarded<std::unique_ptr<Settings>> g_instance;

} // namespace

Settings::Settings(const QString& fileName)
    : m_settings(std::make_unique<QSettings>(fileName, QSettings::IniFormat))
{
}

Settings::~Settings() = default;

QString Settings::defaultFileName()
{
    const QString dir = qEnvironmentVariable("ORVIA_CONFIG_DIR");
    if (!dir.isEmpty())
        return QDir(dir).filePath(QStringLiteral("Orvia.ini"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Karvo/Orvia.ini"));
}

Settings& Settings::instance()
{
    // Creation happens under the lock, so threads racing on first use share one store; the
    // returned reference is used after that lock is released.
    return g_instance.with([](std::unique_ptr<Settings>& settings) -> Settings& {
        if (!settings) settings = std::make_unique<Settings>(defaultFileName());
        return *settings;
    });
}

void Settings::useFile(const QString& fileName)
{
    // Assigning the new pointer destroys the old store, and the QSettings destructor writes its
    // pending changes.
    g_instance.set(std::make_unique<Settings>(fileName));
}

QString Settings::fileName() const
{
    QMutexLocker lock(&m_mutex);
    return m_settings->fileName();
}

QString Settings::pathOf(QStringView key, QStringView name)
{
    static constexpr QStringView root = u"\\Software\\Karvo";
    QStringView rest = key;
    // The prefix must end at a backslash or at the end of the key: "\Software\KarvoX\A" keeps all
    // its parts.
    if (rest.startsWith(root, Qt::CaseInsensitive)
        && (rest.size() == root.size() || rest[root.size()] == u'\\'))
        rest = rest.mid(root.size());
    QStringList parts;
    for (QStringView part : rest.split(u'\\', Qt::SkipEmptyParts))
        parts.append(part.toString());
    // An empty name leaves a trailing "/" ("A/"), which callers wanting only the group chop off;
    // the root key gives an empty path.
    parts.append(name.toString());
    return parts.join(u'/');
}

// Value names compare without regard to case, as the registry's do: the
// stored spelling of a name written as "IfMesbox" answers "IfMesBox".
QString Settings::storedPath(QStringView key, QStringView name) const
{
    const QString path = pathOf(key, name);
    if (m_settings->contains(path)) return path;
    QString group = pathOf(key, u"");
    if (group.endsWith(u'/')) group.chop(1);
    // beginGroup() changes the shared QSettings object, so the held mutex and the matching
    // endGroup() keep other lookups from resolving inside this group.
    if (!group.isEmpty()) m_settings->beginGroup(group);
    QString found;
    for (const QString& stored : m_settings->childKeys())
        if (stored.compare(name, Qt::CaseInsensitive) == 0) found = stored;
    if (!group.isEmpty()) m_settings->endGroup();
    // Without a match the path keeps the caller's spelling, under which setValue() then creates
    // the entry.
    return found.isEmpty() ? path : group.isEmpty() ? found : group + u'/' + found;
}

QVariant Settings::value(QStringView key, QStringView name, const QVariant& fallback) const
{
    QMutexLocker lock(&m_mutex);
    return m_settings->value(storedPath(key, name), fallback);
}

QString Settings::stringValue(QStringView key, QStringView name, const QString& fallback) const
{
    // value() takes the lock; QMutex is not recursive, so locking here too would deadlock.
    return value(key, name, fallback).toString();
}

void Settings::setValue(QStringView key, QStringView name, const QVariant& value)
{
    QMutexLocker lock(&m_mutex);
    m_settings->setValue(storedPath(key, name), value);
}

bool Settings::contains(QStringView key, QStringView name) const
{
    QMutexLocker lock(&m_mutex);
    return m_settings->contains(storedPath(key, name));
}

void Settings::remove(QStringView key, QStringView name)
{
    QMutexLocker lock(&m_mutex);
    m_settings->remove(storedPath(key, name));
}

void Settings::sync()
{
    QMutexLocker lock(&m_mutex);
    m_settings->sync();
}

void Settings::commit()
{
    QMutexLocker lock(&m_mutex);
    m_settings->sync();
    switch (m_settings->status()) {
    case QSettings::NoError: return;
    case QSettings::AccessError: throw Exception(QStringLiteral("不能写入设置文件“%1”。").arg(m_settings->fileName()));
    case QSettings::FormatError: throw Exception(QStringLiteral("设置文件“%1”的格式不对。").arg(m_settings->fileName()));
    }
}

} // namespace orvia

namespace orvia {

QStringList Settings::valueNames(QStringView key) const
{
    QString group = pathOf(key, u"");
    if (group.endsWith(u'/')) group.chop(1);
    QMutexLocker lock(&m_mutex);
    if (!group.isEmpty()) m_settings->beginGroup(group);
    QStringList names = m_settings->childKeys();
    if (!group.isEmpty()) m_settings->endGroup();
    return names;
}

} // namespace orvia
