/*
 * Fills the design surface in a fixed order, because later steps look up elements that earlier
 * ones added. build() clears the surface, stacks one object per group, puts the operations into
 * them and joins these by predecessor ids; texts and lines kept only in the stored layout follow,
 * and the layout is applied last. The steps share m_surface, where FindElement() leads from an id
 * to its element, and the data steps move the cursor of the datasets passed in.
 */
#include "framework/controls/flow/FlowDataBuilder.h"

#include "framework/controls/flow/TDesignControl.h"
#include "framework/controls/flow/TGroupTitleElement.h"
#include "framework/controls/flow/TObjectElement.h"
#include "framework/controls/flow/TOperateElement.h"
#include "framework/controls/flow/TReLineElement.h"
#include "framework/controls/flow/TTextElement.h"
#include "framework/controls/flow/TXMLEntity.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QBuffer>
#include <QRegularExpression>
#include <cmath>
#include <vector>

namespace orvia::flow {

namespace {

// importTexts() tells free texts from data elements by this start of the stored name alone.
const QString TextPrefix = QStringLiteral("DEMO");

// Five operations a row when the data gives no place.
constexpr int PerRow = 5;

QString text(TDataSet& data, const char* field)
{
    return data.FieldByName(QString::fromLatin1(field)).AsString();
}

// Keeps a parsed layout together with the bytes it is read from. The buffer is declared first
// because the entity is built on its address, and it has to be filled and opened before load()
// reads from it. Nodes taken from the entity must not be used after this struct is gone.
struct LoadedLayout {
    QBuffer buffer;
    TXMLEntity entity{&buffer};
    explicit LoadedLayout(const QByteArray& bytes)
    {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        entity.load();
    }
    QString attribute(const TEntityNode* node, const char* name) const
    {
        return entity.getAttribute(node, QString::fromLatin1(name)).toString();
    }
};

} // namespace

void FlowDataBuilder::build(TDataSet& groups, TDataSet& nodes, const QString& expressionCaption, const QByteArray& layout)
{
    m_surface.Clear();
    TphTempalateElement& root = m_surface.Root();
    std::vector<TObjectElement*> objects;
    int a = 10;
    for (groups.First(); !groups.Eof(); groups.Next()) {
        const QString no = text(groups, "GroupNo");
        const QString name = text(groups, "GroupName");
        auto* object = m_surface.AddElement<TObjectElement>(root, nullptr, no);
        object->setLeft(10);
        object->setTop(a);
        object->setCaption(name);
        object->captionEditable = groups.FieldByName(QStringLiteral("CaptionEdit")).AsBoolean();
        auto* title = m_surface.AddElement<TGroupTitleElement>(root, nullptr, QStringLiteral("GT_") + no);
        title->setLeft(10);
        // The title sits 15 units above its object, so the first one is at -5.
        title->setTop(a - 15);
        title->setCaption(name);
        title->titleVisible = false;
        title->visible = false;
        object->realign();
        // The height is read after realign(); an object of height 60 at 10 puts the next one at
        // 75.
        a += object->height() + 5;
        objects.push_back(object);
    }
    for (TObjectElement* object : objects)
        addOperations(*object, nodes);
    addPredecessorLines(nodes);
    // Texts and their lines are added before ApplyLayout() runs, so they are on the surface when
    // the layout is laid over it. A layout of blanks counts as none.
    if (!layout.trimmed().isEmpty())
        importTexts(layout, expressionCaption);
    m_surface.SetObjectButtons(false);
    if (!layout.trimmed().isEmpty())
        m_surface.ApplyLayout(layout);
    else
        m_surface.UpdateScrollBars();
}

void FlowDataBuilder::addOperations(TObjectElement& object, TDataSet& nodes)
{
    // The group number comes from the data: it goes into the filter as a literal.
    nodes.SetFilter(QStringLiteral("GroupNo = ") + sql::quotedLiteral(object.name()));
    nodes.SetFiltered(true);
    const int count = nodes.RecordCount();
    int j = 1;
    for (nodes.First(); !nodes.Eof(); nodes.Next()) {
        // A row without an ID is passed over unless it is the only one; even then no operation is
        // added, as the id is tested again below.
        const bool counted = count == 1 || !nodes.FieldByName(QStringLiteral("ID")).IsNull();
        const QString id = text(nodes, "ID");
        // An ID already on the surface is skipped, so the first row with it wins, across groups
        // too.
        if (!counted || m_surface.FindElement(id))
            continue;
        // The column counter runs from 1 to 5 and has to agree with PerRow, which sets the rows
        // below.
        if (j == 6)
            j = 1;
        // Grid places count from 1, in cells of 110 by 46 units: XPos 2, YPos 1 gives x = 130, y =
        // 20.
        int x = nodes.FieldByName(QStringLiteral("XPos")).AsInteger() * 110 - 90;
        int y = nodes.FieldByName(QStringLiteral("YPos")).AsInteger() * 46 - 26;
        if (nodes.FieldByName(QStringLiteral("XPos")).AsInteger() == 0
            && nodes.FieldByName(QStringLiteral("YPos")).AsInteger() == 0) {
            // With both places 0 the cell follows from the order of the rows: record 7 in column 2
            // gives x = 130 and y = 2 * 46 - 26 = 66.
            x = j * 110 - 90;
            y = int(std::ceil(nodes.RecNo() / double(PerRow))) * 46 - 26;
        }
        const QString ifv = text(nodes, "IFV");
        if (!id.isEmpty() && !ifv.isEmpty()) {
            auto* op = m_surface.AddElement<TOperateElement>(object, nullptr, id);
            op->setCaption(TOperateElement::spreadCaption(text(nodes, "Name")));
            op->inUse = nodes.FieldByName(QStringLiteral("StopUseState")).AsBoolean();
            op->drawStopped = true;
            op->setLeft(x);
            op->setTop(y);
            op->groupName = object.caption();
            op->captionEditable = ifv == QLatin1String("1");
            op->autoSize = true;
            op->showGroupName = false;
            op->fitCaption(90, 26);
        }
        // A row without IFV adds no operation but still uses up its column.
        ++j;
    }
    // The filter must be gone before addPredecessorLines(), which walks the rows of all groups.
    nodes.SetFiltered(false);
    nodes.SetFilter(QString());
}

void FlowDataBuilder::addPredecessorLines(TDataSet& nodes)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    for (nodes.First(); !nodes.Eof(); nodes.Next()) {
        TphElement* element = m_surface.FindElement(text(nodes, "ID"));
        const QString pid = text(nodes, "PID").trimmed();
        if (!element || pid.isEmpty())
            continue;
        // A PID such as "3, 5 7" gives three lines, each owned by the predecessor and pointing to
        // this element. Ids not on the surface are passed over.
        for (const QString& item : pid.split(separators, Qt::SkipEmptyParts))
            if (TphElement* predecessor = m_surface.FindElement(item))
                m_surface.AddElement<TReLineElement>(*predecessor, element, QString());
    }
}

void FlowDataBuilder::importTexts(const QByteArray& layout, const QString& expressionCaption)
{
    LoadedLayout stored(layout);
    TEntityNode* document = stored.entity.documentElement();
    if (!document)
        return;
    TphTempalateElement& root = m_surface.Root();
    for (TEntityNode* n = stored.entity.firstChild(document); n; n = stored.entity.nextSibling(n)) {
        const QString name = stored.attribute(n, "FN");
        if (!name.startsWith(TextPrefix))
            continue;
        auto* text = m_surface.AddElement<TTextElement>(root, nullptr, name);
        text->setNode(n);
        text->readFields(stored.entity);
        // The node belongs to the local layout, so the text must let go of it before this method
        // returns.
        text->setNode(nullptr);
        if (text->isExpression)
            text->setCaption(expressionCaption);
    }
    // Lines may sit at any depth, so the whole tree is walked with a stack. Children are pushed in
    // reverse so that they come off in document order.
    std::vector<TEntityNode*> pending{document};
    while (!pending.empty()) {
        TEntityNode* n = pending.back();
        pending.pop_back();
        for (auto it = n->children.rbegin(); it != n->children.rend(); ++it)
            pending.push_back(it->get());
        if (n->name != QLatin1String("TReLineElement") || !n->parent)
            continue;
        const QString sourceName = stored.attribute(n->parent, "FN");
        const QString targetName = stored.attribute(n, "TN");
        // A stored line is a child of its source and names its target in TN. Lines with no free
        // text at either end are left out here, since addPredecessorLines() draws those from the
        // data.
        if (!sourceName.startsWith(TextPrefix) && !targetName.startsWith(TextPrefix))
            continue;
        // Both ends must be on the surface by now, which is why the texts are added in the first
        // loop.
        TphElement* source = m_surface.FindElement(sourceName);
        TphElement* target = m_surface.FindElement(targetName);
        if (!source || !target)
            continue;
        auto* line = m_surface.AddElement<TReLineElement>(*source, target, QString());
        line->setNode(n);
        line->readFields(stored.entity);
        line->setNode(nullptr);
    }
}

} // namespace orvia::flow
