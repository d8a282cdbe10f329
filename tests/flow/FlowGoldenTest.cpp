// The golden folder: stored diagrams of every registered kind and line shape
// read and written back byte for byte; a file with a ".expected.xml" twin
// (unregistered nodes, a declaration) is written as its twin.
#include "FlowDiagram.h"

#include "framework/controls/flow/TReLineElement.h"
#include "platform/core/Gbk.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using namespace orvia::flow;
using namespace orvia::flow::test;

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void gather(const TphElement& element, QSet<QString>& kinds, QSet<qsizetype>& bendCounts)
{
    kinds.insert(element.className());
    if (const auto* line = dynamic_cast<const TReLineElement*>(&element))
        bendCounts.insert(line->points.size());
    for (const auto& child : element.children())
        gather(*child, kinds, bendCounts);
}

// Compared as text so that a difference reads as one; equal texts of the one
// encoder are equal bytes.
std::string text(const QByteArray& bytes)
{
    return orvia::fromGbk(bytes).toStdString();
}

} // namespace

TEST(FlowGolden, EveryFileLoadsAndSavesByteIdentical)
{
    const QDir dir(QStringLiteral(FLOW_GOLDEN_DIR));
    const QStringList files = dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    QSet<QString> kinds;
    QSet<qsizetype> bendCounts;
    int checked = 0;
    for (const QString& name : files) {
        if (name.endsWith(QLatin1String(".expected.xml")))
            continue;
        SCOPED_TRACE(name.toStdString());
        const QString twin = dir.filePath(QString(name).replace(QLatin1String(".xml"), QLatin1String(".expected.xml")));
        const QByteArray expected = readFile(QFile::exists(twin) ? twin : dir.filePath(name));
        TphTempalateElement root;
        loadBytes(root, readFile(dir.filePath(name)));
        EXPECT_EQ(text(saveBytes(root)), text(expected));
        EXPECT_TRUE(saveBytes(root) == expected);
        // Written again from what was read back, nothing moves.
        TphTempalateElement again;
        loadBytes(again, expected);
        EXPECT_EQ(text(saveBytes(again)), text(expected));
        gather(root, kinds, bendCounts);
        ++checked;
    }
    EXPECT_GE(checked, 3);
    for (const char* kind : {"TphTempalateElement", "TphElement", "TObjectElement", "TOperateElement",
                             "TGroupTitleElement", "TReLineElement"})
        EXPECT_TRUE(kinds.contains(QLatin1String(kind))) << kind;
    for (qsizetype count : {0, 1, 2, 6})
        EXPECT_TRUE(bendCounts.contains(count)) << count;
}
