// The menu tree's arranging: dissolved systems, dropped empty ones, and a
// system with one working sub-system folded into it.

#include "framework/data/datamodules/TMenuData.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

TMenuNode sys(const char* no, const char* parent, int sn, bool underlingIn = false, bool based = false)
{
    const QString p = QString::fromLatin1(parent);
    const QString path = (p.isEmpty() ? QString() : u'/' + p) + u'/' + QString::fromLatin1(no) + u'/';
    return {QString::fromLatin1(no), QStringLiteral("系统") + QString::fromLatin1(no), QString(), p, path, sn, 1, 0,
            underlingIn, based};
}

TMenuNode obj(const char* no, const char* parent, const char* path, int sn)
{
    return {QString::fromLatin1(no), QStringLiteral("对象") + QString::fromLatin1(no), QString(), QString::fromLatin1(parent),
            QString::fromLatin1(path), sn, 2, 1};
}

// "name<parent" for each row in the arranged order.
QStringList shape(const std::vector<TMenuNode>& rows)
{
    QStringList out;
    for (const TMenuNode& n : rows) out << n.NodeNo + u':' + n.NodeName + u'<' + n.ParentNo;
    return out;
}

TEST(MenuData, DissolvedSystemsGiveWayEmptyOnesGoAndALoneWorkingSubSystemIsFolded)
{
    const struct {
        const char* what;
        std::vector<TMenuNode> rows;
        QStringList arranged;
    } cases[] = {
        {"a dissolved system's rows take its place under the nearest shown system",
         {sys("1", "", 1), obj("101", "1", "/1/101/", 1), sys("11", "1", 2, true), obj("110", "11", "/1/11/110/", 1),
          obj("102", "1", "/1/102/", 3), sys("2", "", 2), obj("200", "2", "/2/200/", 1), obj("201", "2", "/2/201/", 2)},
         {"1:系统1<", "101:对象101<1", "110:对象110<1", "102:对象102<1", "2:系统2<", "200:对象200<2", "201:对象201<2"}},
        {"systems without objects below them go, also when their sub-systems are empty",
         {sys("1", "", 1), sys("11", "1", 1), sys("2", "", 2), obj("200", "2", "/2/200/", 1), obj("201", "2", "/2/201/", 2)},
         {"2:系统2<", "200:对象200<2", "201:对象201<2"}},
        {"one working sub-system takes the place and name of its parent",
         {sys("3", "", 1), sys("31", "3", 1), obj("310", "31", "/3/31/310/", 1), sys("4", "", 2),
          obj("400", "4", "/4/400/", 1)},
         {"31:系统3<", "310:对象310<31", "4:系统4<", "400:对象400<4"}},
        {"two working sub-systems leave their parent as it is",
         {sys("5", "", 1), sys("51", "5", 1), obj("510", "51", "/5/51/510/", 1), sys("52", "5", 2),
          obj("520", "52", "/5/52/520/", 1)},
         {"5:系统5<", "51:系统51<5", "510:对象510<51", "52:系统52<5", "520:对象520<52"}},
        {"a basic sub-system moves last below the working one, when that one has sub-systems",
         {sys("6", "", 1), sys("61", "6", 1), sys("611", "61", 1), obj("6110", "611", "/6/61/611/6110/", 1),
          obj("612", "61", "/6/61/612/", 2), sys("62", "6", 2, false, true), obj("620", "62", "/6/62/620/", 1)},
         {"61:系统6<", "611:系统611<61", "6110:对象6110<611", "612:对象612<61", "62:系统62<61", "620:对象620<62"}},
        {"without sub-systems of the working one, a basic sub-system keeps the parent unfolded",
         {sys("7", "", 1), sys("71", "7", 1), obj("710", "71", "/7/71/710/", 1), sys("72", "7", 2, false, true),
          obj("720", "72", "/7/72/720/", 1)},
         {"7:系统7<", "71:系统71<7", "710:对象710<71", "72:系统72<7", "720:对象720<72"}},
    };
    for (const auto& c : cases) {
        const std::vector<TMenuNode> out = TMenuData::Arrange(c.rows);
        EXPECT_EQ(shape(out), c.arranged) << c.what;
        for (int i = 0; i < int(out.size()); ++i) EXPECT_EQ(out[i].ListSn, i + 1) << c.what;
    }
    // The folded system's objects lose its number from their paths.
    const std::vector<TMenuNode> folded = TMenuData::Arrange(cases[2].rows);
    EXPECT_EQ(folded[1].Nopath, u"/31/310/");
    const std::vector<TMenuNode> basic = TMenuData::Arrange(cases[4].rows);
    EXPECT_EQ(basic.back().Nopath, u"/61/62/620/") << "below the working sub-system, which took its parent's place";
}

} // namespace
} // namespace orvia
