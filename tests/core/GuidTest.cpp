/*
 * Checks that newGuidText makes distinct GUIDs in the one form isGuidText accepts: braces,
 * upper-case hex digits and hyphens in fixed places.
 */
#include "platform/core/Guid.h"

#include <QSet>
#include <gtest/gtest.h>

// Random version-4 GUIDs; more of them than one fetch of random bytes covers.
TEST(Guid, NewTextsAreBracedUpperCaseAndDistinct)
{
    QSet<QString> seen;
    for (int i = 0; i < 1000; ++i) {
        const QString g = orvia::newGuidText();
        ASSERT_EQ(g.size(), 38);
        ASSERT_TRUE(orvia::isGuidText(g)) << g.toStdString();
        ASSERT_EQ(g, g.toUpper());
        // The 38 characters are 32 digits, 4 hyphens and 2 braces. Index 15 opens the third group
        // and holds the version; index 20 opens the fourth and holds the variant, whose top bits
        // 10 allow 8, 9, A or B.
        ASSERT_EQ(g[15], u'4') << g.toStdString();
        ASSERT_TRUE(QStringLiteral("89AB").contains(g[20])) << g.toStdString();
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 1000);
}

TEST(Guid, RecognisesOnlyTheBracedUpperCaseForm)
{
    struct Case { const char* text; bool ok; };
    const Case cases[] = {
        {"{0F8FAD5B-D9CB-469F-A165-70867728950E}", true},
        {"{0f8fad5b-d9cb-469f-a165-70867728950e}", false},
        {"0F8FAD5B-D9CB-469F-A165-70867728950E", false},
        {"{0F8FAD5B-D9CB-469F-A165-70867728950E", false},
        {"{0F8FAD5BD-9CB-469F-A165-70867728950E}", false},
        {"{0F8FAD5B-D9CB-469F-A165-70867728950G}", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(orvia::isGuidText(QString::fromLatin1(c.text)), c.ok) << c.text;
}
