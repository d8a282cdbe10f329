#include "FlowDiagram.h"

#include "framework/controls/flow/TGroupTitleElement.h"
#include "framework/controls/flow/TObjectElement.h"
#include "framework/controls/flow/TOperateElement.h"
#include "framework/controls/flow/TReLineElement.h"
#include "framework/controls/flow/TTextElement.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace orvia::flow;
using namespace orvia::flow::test;

namespace {

// Every registered kind, a line with two bend points and both arrows, a hidden
// operation, a locked element with a metafile background kept as its bytes.
const char* const Golden =
    R"(<phTempalateElement FFC="0" FFA="0" FW="200" FH="32" minW="200" minH="32" FHint="" FC="16777215" FBC="0" FBorderStyle="0">
  <TObjectElement FN="OBJ1" FFC="0" FFA="0" FL="16" FT="8" FW="200" FH="32" FmW="200" FmH="32" FHint="采购订单" FC="16777215" FBC="14211288" FBorderStyle="2" FBTNV="True">
    <TOperateElement FN="OP1" FFC="6635264" FFA="0" FL="8" FW="80" FH="26" FmW="40" FmH="26" FHint="" FC="16777215" FBC="14211288" FAutoSize="False" FBorderStyle="1" FGN="审核">
      <TReLineElement FN="L1" FFC="0" FFA="0" FHint="" FC="10066329" FBC="10066329" FBorderStyle="0" TN="OP2" FPL="2" X0="10" Y0="20" X1="30" Y1="-5" DBORN="True" LineBold="2" FHide="False"/>
    </TOperateElement>
    <TOperateElement FN="OP2" FFC="6635264" FFA="0" FL="120" FW="80" FH="26" FmW="40" FmH="26" FVisible="False" FHint="" FC="16777215" FBC="14211288" FAutoSize="False" FBorderStyle="1" FGN=""/>
  </TObjectElement>
  <TGroupTitleElement FN="GT_1" FFC="0" FFA="0" FT="200" FHint="" FC="16777215" FBC="16777215" FBorderStyle="0" FGTA="0" FGTV="True"/>
  <TphElement FN="PLAIN" FFC="0" FFA="0" FLock="True" FHint="" FBg="True" FC="0" FBC="0" PicData="01AB00FF" GraphicType="TMetafile" FExprand="False" FBorderStyle="0"/>
  <TReLineElement FN="L2" FFC="0" FFA="0" FHint="" FC="10066329" FBC="10066329" FBorderStyle="0" FPL="0" LineBold="1" FHide="True"/>
</phTempalateElement>)";

QByteArray golden()
{
    return orvia::toGbk(QString::fromUtf8(Golden));
}

// The golden diagram built in code, with what the reader does not keep added:
// captions of boxes and a text element.
void buildSample(TphTempalateElement& root)
{
    auto* object = add<TObjectElement>(root, QStringLiteral("OBJ1"));
    object->setLeft(16);
    object->setTop(8);
    object->hint = QStringLiteral("采购订单");
    object->setCaption(QStringLiteral("采购订单"));
    for (auto [name, left] : {std::pair{"OP1", 8}, std::pair{"OP2", 120}}) {
        auto* op = add<TOperateElement>(*object, QLatin1String(name));
        op->designMinWidth = 40;
        op->designMinHeight = 26;
        op->setLeft(left);
        op->setWidth(80);
        op->setHeight(26);
        op->autoSize = false;
        op->setCaption(QStringLiteral("新增"));
    }
    auto* first = static_cast<TOperateElement*>(root.findElement(QStringLiteral("OP1")));
    auto* second = static_cast<TOperateElement*>(root.findElement(QStringLiteral("OP2")));
    first->groupName = QStringLiteral("审核");
    second->visible = false;
    auto* line = add<TReLineElement>(*first, QStringLiteral("L1"));
    line->setTarget(second);
    line->points = {QPoint(10, 20), QPoint(30, -5)};
    line->bothArrows = true;
    line->lineWidth = 2;
    auto* title = add<TGroupTitleElement>(root, QStringLiteral("GT_1"));
    title->setTop(200);
    title->titleAlign = 0;
    title->titleVisible = true;
    title->setCaption(QStringLiteral("采购组"));
    auto* plain = add<TphElement>(root, QStringLiteral("PLAIN"));
    plain->locked = true;
    plain->setBackgroundPicture(
        std::make_unique<FlowPicture>(FlowPicture{QStringLiteral("TMetafile"), QByteArray("\x01\xAB\x00\xFF", 4)}));
    plain->hasBackground = true;
    plain->setExpanded(false);
    add<TReLineElement>(root, QStringLiteral("L2"))->hidden = true;
    auto* text = add<TTextElement>(root, QStringLiteral("DEMO1"));
    text->setCaption(QStringLiteral("说明"));
}

QByteArray withNodes(const char* nodes)
{
    QByteArray text = golden();
    text.replace("</phTempalateElement>", QByteArray(QByteArray(nodes) + "</phTempalateElement>"));
    return text;
}

QByteArray diagram(const char* inner, const char* rootAttributes = "")
{
    return orvia::toGbk(QStringLiteral("<phTempalateElement%1>%2</phTempalateElement>")
                            .arg(QString::fromUtf8(rootAttributes), QString::fromUtf8(inner)));
}

} // namespace

TEST(FlowXml, GoldenLoadsAndSavesByteIdentical)
{
    TphTempalateElement root;
    loadBytes(root, golden());
    EXPECT_EQ(saveBytes(root), golden());

    auto* line = static_cast<TReLineElement*>(root.findElement(QStringLiteral("l1")));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->source(), root.findElement(QStringLiteral("OP1")));
    EXPECT_EQ(line->target(), root.findElement(QStringLiteral("OP2")));
    EXPECT_TRUE(line->target()->links().contains(line));
    const auto* plain = root.findElement(QStringLiteral("PLAIN"));
    ASSERT_TRUE(plain->backgroundPicture());
    EXPECT_EQ(plain->backgroundPicture()->data, QByteArray("\x01\xAB\x00\xFF", 4));
    EXPECT_FALSE(plain->expanded());

    // Saving through a file gives the same GBK bytes, and a file reads back.
    QTemporaryDir dir;
    TXMLEntity entity;
    entity.setFileName(dir.filePath(QStringLiteral("flow.xml")));
    root.saveToXML(entity, true);
    TphTempalateElement again;
    again.loadFromXML(entity, true);
    EXPECT_EQ(saveBytes(again), golden());
}

TEST(FlowXml, CaptionsAndTextsAreWrittenButNotReadBack)
{
    TphTempalateElement root;
    buildSample(root);
    const QString written = orvia::fromGbk(saveBytes(root));
    // The writer keeps captions in their place and writes the text's own keys.
    EXPECT_TRUE(written.contains(QStringLiteral(R"(FHint="采购订单" FCap="采购订单" FC=)"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral(
        R"(<TTextElement FN="DEMO1" FFC="6635264" FFA="1" FW="10" FH="10" FmW="10" FmH="10" minW="10" minH="10" FHint="" FCap="说明" FC="16777215" FBC="14211288" FBorderStyle="0" FExp="False" FLO="" FLF=""/>)")))
        << written.toStdString();

    TphTempalateElement reread;
    loadBytes(reread, orvia::toGbk(written));
    EXPECT_EQ(reread.findElement(QStringLiteral("DEMO1")), nullptr);
    EXPECT_TRUE(reread.findElement(QStringLiteral("OBJ1"))->caption().isEmpty());
    // Everything but the captions and the text comes back. The root realigns
    // as each child joins it at its kind's size, before the child reads its
    // place, so its own size is the first child's default one.
    QString expected = written;
    expected.remove(QRegularExpression(QStringLiteral(R"( FCap="[^"]*")")));
    expected.remove(QRegularExpression(QStringLiteral(R"(\n *<TTextElement[^\n]*)")));
    expected.replace(QStringLiteral(R"(FW="216" FH="40" minW="216" minH="40")"),
                     QStringLiteral(R"(FW="200" FH="32" minW="200" minH="32")"));
    EXPECT_EQ(orvia::fromGbk(saveBytes(reread)).toStdString(), expected.toStdString());
}

TEST(FlowXml, UnregisteredNodesAreSkippedWithTheirSubtree)
{
    TphTempalateElement root;
    loadBytes(root, withNodes(R"(<TFancyElement FN="X1"><TObjectElement FN="INNER"/></TFancyElement>)"
                              R"(<TTextElement FN="DEMO2" FCap="x"><TOperateElement FN="INNER2"/></TTextElement>)"));
    for (const char* name : {"X1", "INNER", "DEMO2", "INNER2"})
        EXPECT_EQ(root.findElement(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(saveBytes(root), golden());
}

TEST(FlowXml, ReaderRules)
{
    struct Case {
        const char* what;
        const char* xml;
        std::function<void(TphTempalateElement&)> check;
    };
    const Case cases[] = {
        {"booleans in any case and as integers",
         R"(<TphElement FN="a" FVisible="false" FLock="TRUE" FExprand="0" FAutoSize="7"/>)",
         [](TphTempalateElement& r) {
             auto* e = r.findElement(QStringLiteral("A"));
             EXPECT_FALSE(e->visible);
             EXPECT_TRUE(e->locked);
             EXPECT_FALSE(e->expanded());
             EXPECT_TRUE(e->autoSize);
             EXPECT_EQ(e->name(), QStringLiteral("A"));
         }},
        {"negative colours become 0, missing keys keep the kind's defaults",
         R"(<TObjectElement FN="O" FC="-5" FBC="-1"/><TObjectElement FN="P"/>)",
         [](TphTempalateElement& r) {
             EXPECT_EQ(r.findElement(QStringLiteral("O"))->color(), 0);
             EXPECT_EQ(r.findElement(QStringLiteral("O"))->borderColor, 0);
             EXPECT_EQ(r.findElement(QStringLiteral("P"))->color(), clWhite);
             EXPECT_EQ(r.findElement(QStringLiteral("P"))->borderColor, rgb(216, 216, 216));
         }},
        {"kind values forced after reading",
         R"(<TObjectElement FN="O" FmH="90" FBTNV="False"/><TOperateElement FN="P" FmW="5" FmH="5"/>)",
         [](TphTempalateElement& r) {
             auto* o = static_cast<TObjectElement*>(r.findElement(QStringLiteral("O")));
             EXPECT_EQ(o->designMinHeight, 32);
             EXPECT_FALSE(o->showExpandButton);
             auto* p = r.findElement(QStringLiteral("P"));
             EXPECT_EQ(p->designMinWidth, 40);
             EXPECT_EQ(p->designMinHeight, 26);
             EXPECT_FALSE(p->autoSize);
         }},
        {"group title keeps its defaults on bad texts",
         R"(<TGroupTitleElement FN="G" FGTA="x" FGTV="maybe"/>)",
         [](TphTempalateElement& r) {
             auto* g = static_cast<TGroupTitleElement*>(r.findElement(QStringLiteral("G")));
             EXPECT_EQ(g->titleAlign, 1);
             EXPECT_FALSE(g->titleVisible);
         }},
        {"a line finds a target read after it; an unknown target stays empty",
         R"(<TObjectElement FN="S"><TReLineElement FN="L" TN="t" FPL="1" X0="3" Y0="4"/>)"
         R"(<TReLineElement FN="M" TN="NOBODY" FPL="0"/></TObjectElement><TObjectElement FN="T"/>)",
         [](TphTempalateElement& r) {
             auto* l = static_cast<TReLineElement*>(r.findElement(QStringLiteral("L")));
             EXPECT_EQ(l->target(), r.findElement(QStringLiteral("T")));
             EXPECT_EQ(l->points, QList<QPoint>{QPoint(3, 4)});
             EXPECT_FALSE(l->hidden);
             EXPECT_EQ(static_cast<TReLineElement*>(r.findElement(QStringLiteral("M")))->target(), nullptr);
         }},
        {"a declaration and another indentation are accepted",
         "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<phTempalateElement FW=\"300\" FAutoSize=\"False\">\n\t<TphElement FN=\"E\"/></phTempalateElement>",
         [](TphTempalateElement& r) {
             EXPECT_EQ(r.width(), 300);
             EXPECT_NE(r.findElement(QStringLiteral("E")), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TphTempalateElement root;
        const QByteArray text = QByteArray(c.xml).startsWith("<?xml") ? orvia::toGbk(QString::fromUtf8(c.xml))
                                                                        : diagram(c.xml);
        loadBytes(root, text);
        c.check(root);
    }
}

TEST(FlowXml, DamagedTextsGiveClearErrorsAndOpenNothing)
{
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<TphElement>";
    struct Case {
        const char* what;
        QByteArray text;
        const char* message; // part of the message
    };
    const Case cases[] = {
        {"unclosed element", QByteArray("<phTempalateElement>\n  <TObjectElement FN=\"A\">\n</phTempalateElement>"),
         "第 3 行"},
        {"empty text", QByteArray(), "流程图格式错误"},
        {"nesting without end", "<phTempalateElement>" + deep, "嵌套超过"},
        {"integer that is not one", diagram(R"(<TObjectElement FN="A" FL="12px"/>)"), "FL"},
        {"integer out of range", diagram(R"(<TObjectElement FN="A" FW="99999999999"/>)"), "FW"},
        {"boolean that is not one", diagram(R"(<TphElement FVisible="yes"/>)"), "FVisible"},
        {"line without point count", diagram(R"(<TReLineElement FN="L"/>)"), "FPL"},
        {"line missing a counted point", diagram(R"(<TReLineElement FN="L" FPL="2000000000" X0="1" Y0="1"/>)"), "Y1"},
        {"unknown picture class", diagram(R"(<TphElement PicData="00" GraphicType="TGifImage"/>)"), "TGifImage"},
        {"picture bytes that are not hex", diagram(R"(<TphElement PicData="0G" GraphicType="TBitmap"/>)"), "十六进制"},
        {"bytes that are not GBK", QByteArray("<phTempalateElement FHint=\"\x81\x20\"/>"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TphTempalateElement root;
        loadBytes(root, golden());
        try {
            loadBytes(root, c.text);
            ADD_FAILURE() << "no error";
        } catch (const orvia::Exception& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
        EXPECT_TRUE(root.children().empty());
        EXPECT_EQ(root.findElement(QStringLiteral("OBJ1")), nullptr);
        EXPECT_EQ(root.width(), 0);
    }
}
