/*
 * Checks how Settings turns registry-style keys into paths of an ini file, keeps values there, and
 * picks the file for the process-wide instance. The tests write to temporary directories, so the
 * user's own settings stay untouched.
 */
#include "platform/core/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using orvia::Settings;

TEST(Settings, RegistryKeysMapToIniPaths)
{
    struct Case { const char16_t* key; const char16_t* name; const char* path; };
    // The prefix is dropped whatever its case and only as a whole: KarvoX isn't Karvo, so its path
    // keeps Software. A trailing backslash makes no difference, and a value directly under the
    // prefix gets no group.
    const Case cases[] = {
        {u"\\Software\\Karvo\\StorMesBoxType\\", u"IfMesBox", "StorMesBoxType/IfMesBox"},
        {u"\\Software\\Karvo\\DataServer", u"HeaderMask", "DataServer/HeaderMask"},
        {u"\\SOFTWARE\\KARVO\\Login\\History\\", u"Server", "Login/History/Server"},
        {u"\\Software\\Karvo\\", u"Top", "Top"},
        {u"\\Software\\KarvoX\\A\\", u"B", "Software/KarvoX/A/B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Settings::pathOf(QString::fromUtf16(c.key), QString::fromUtf16(c.name)), QLatin1String(c.path));
}

TEST(Settings, ValuesPersistInTheUsersFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Orvia.ini"));
    const QString key = QStringLiteral("\\Software\\Karvo\\Login\\");
    {
        // The block ends the first object's life before the second opens the file, so the values
        // read below come from disk.
        Settings s(file);
        EXPECT_FALSE(s.contains(key, u"Server"));
        EXPECT_EQ(s.stringValue(key, u"Server", QStringLiteral("(LOCAL)")), QStringLiteral("(LOCAL)"));
        s.setValue(key, u"Server", QStringLiteral("服务器:6000"));
        s.setValue(key, u"Gone", 1);
        s.remove(key, u"Gone");
        s.sync();
    }
    ASSERT_TRUE(QFile::exists(file));
    Settings again(file);
    EXPECT_EQ(again.stringValue(key, u"Server"), QStringLiteral("服务器:6000"));
    EXPECT_FALSE(again.contains(key, u"Gone"));
}

TEST(Settings, ProcessStoreFollowsTheEnvironmentAndUseFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("ORVIA_CONFIG_DIR", dir.path().toUtf8());
    EXPECT_EQ(Settings::defaultFileName(), dir.filePath(QStringLiteral("Orvia.ini")));

    const QString other = dir.filePath(QStringLiteral("other.ini"));
    Settings::useFile(other);
    // The instance follows the file named by useFile although the environment variable still
    // points to Orvia.ini.
    EXPECT_EQ(Settings::instance().fileName(), other);
    Settings::instance().setValue(u"\\Software\\Karvo\\T\\", u"V", 7);
    Settings::instance().sync();
    EXPECT_EQ(Settings(other).value(u"\\Software\\Karvo\\T\\", u"V").toInt(), 7);
    qunsetenv("ORVIA_CONFIG_DIR");
}
