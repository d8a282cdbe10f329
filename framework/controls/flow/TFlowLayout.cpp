/*
 * Builds a flow diagram from two datasets: a box and title for each group that has nodes, the
 * nodes on a grid inside it, then the connecting lines. Layout drives the run and placeNodes fills
 * one container from the records the current filter lets through. Lines come last, because link
 * finds both ends by name on the surface and a predecessor may sit in a later group. The node
 * dataset's cursor and filter are shared by all steps and are moved by them.
 */
#include "framework/controls/flow/TFlowLayout.h"

#include "framework/controls/flow/TDesignControl.h"
#include "framework/controls/flow/TGroupTitleElement.h"
#include "framework/controls/flow/TObjectElement.h"
#include "framework/controls/flow/TOperateElement.h"
#include "framework/controls/flow/TReLineElement.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <cmath>
#include <vector>

namespace orvia::flow {

namespace {

QString text(TDataSet& data, const char* field) { return data.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

bool inUse(const TphElement* element)
{
    // Null and elements of other types count as in use, since the cast then yields null.
    const auto* op = dynamic_cast<const TOperateElement*>(element);
    return !op || op->inUse;
}

struct NodeRow {
    QString id, pid;
};

} // namespace

void TFlowLayout::Layout()
{
    // Clearing comes before the dataset check, so a closed dataset leaves an empty surface instead
    // of the previous diagram.
    if (Design) Design->Clear();
    if (!Design || !OpeDataSet || !OpeDataSet->Active()) return;
    TphTempalateElement& root = Design->Root();
    if (GroupDataSet && GroupDataSet->Active() && !GroupDataSet->IsEmpty()) {
        DefaultTop = 0;
        int y = 35;
        for (GroupDataSet->First(); !GroupDataSet->Eof(); GroupDataSet->Next()) {
            const QString no = text(*GroupDataSet, "GroupNo");
            const QString name = text(*GroupDataSet, "GroupName");
            // The group number comes from the data: it goes into the filter as a literal.
            OpeDataSet->SetFilter(QStringLiteral("GroupNo = ") + sql::quotedLiteral(no));
            OpeDataSet->SetFiltered(true);
            // A group without nodes gets no box and takes no vertical space.
            if (OpeDataSet->IsEmpty()) continue;
            auto* box = Design->AddElement<TObjectElement>(root, nullptr, no);
            box->setLeft(50);
            box->setTop(y);
            box->setCaption(name);
            box->captionEditable = GroupDataSet->FieldByName(QStringLiteral("CaptionEdit")).AsBoolean();
            auto* title = Design->AddElement<TGroupTitleElement>(root, nullptr, QStringLiteral("GT_") + no);
            title->setLeft(50);
            title->setTop(y - 15);
            title->setCaption(name);
            placeNodes(*box, name);
            box->realign();
            // The height is read after realign. A box at 35 that is 100 high puts the next one at
            // 140 and its title at 125.
            y += box->height() + 5;
        }
        OpeDataSet->SetFiltered(false);
        OpeDataSet->SetFilter(QString());
    } else {
        DefaultTop = 20;
        placeNodes(root, QString());
    }
    link();
    Design->UpdateScrollBars();
}

void TFlowLayout::placeNodes(TphElement& container, const QString& groupName)
{
    TDataSet& nodes = *OpeDataSet;
    const int count = nodes.RecordCount();
    int column = 1;
    for (nodes.First(); !nodes.Eof(); nodes.Next()) {
        // A lone record is placed even with a null ID; among several, those with a null ID are
        // skipped.
        const bool counted = count == 1 || (count > 1 && !nodes.FieldByName(QStringLiteral("ID")).IsNull());
        const QString id = text(nodes, "ID");
        if (!counted || (!UseMultiPID && Design->FindElement(id))) continue;
        if (column == PerRow + 1) column = 1;
        const int xPos = nodes.FieldByName(QStringLiteral("XPos")).AsInteger();
        const int yPos = nodes.FieldByName(QStringLiteral("YPos")).AsInteger();
        // Stored positions count from 1: XPos 3, YPos 2 gives column 2, row 1. When both are 0 the
        // record number decides: with PerRow 4 and no record skipped, record 5 lands in row 1,
        // column 0.
        int r = yPos - 1, c = xPos - 1;
        if (xPos == 0 && yPos == 0) {
            r = int(std::ceil(nodes.RecNo() / double(PerRow))) - 1;
            c = column - 1;
        }
        auto* op = Design->AddElement<TOperateElement>(container, nullptr, id);
        op->setCaption(TOperateElement::spreadCaption(text(nodes, "Name")));
        op->inUse = nodes.FieldByName(QStringLiteral("StopUseState")).AsBoolean();
        op->drawStopped = IfDrawStop;
        op->groupName = groupName;
        op->autoSize = OperAutoSize;
        op->setLeft(DefaultLeft + c * (OperDefaultW + XWidth));
        op->setTop(DefaultTop + r * (OperDefaultH + YWidth));
        op->fitCaption(OperDefaultW, OperDefaultH);
        ++column;
    }
}

// Decides whether a node gets its incoming lines. Unless IfDrawStop is set, an end not in use
// keeps its line only if the chain continues beyond it: in A-B-C with B not in use both lines
// stay, but without C the line A-B is dropped. The scan moves the dataset's cursor.
bool TFlowLayout::lineWanted(TDataSet& nodes, const QString& id, const QString& pid)
{
    if (IfDrawStop) return !pid.isEmpty();
    if (pid.isEmpty()) return false;
    TphElement* node = Design->FindElement(id);
    TphElement* predecessor = Design->FindElement(pid);
    if (!predecessor) return inUse(node);
    bool hasSuccessor = false, predecessorLinked = false;
    for (nodes.First(); !nodes.Eof(); nodes.Next()) {
        if (text(nodes, "PID") == id) hasSuccessor = true;
        if (text(nodes, "ID") == pid && !text(nodes, "PID").isEmpty()) predecessorLinked = true;
    }
    const bool q = inUse(predecessor), n = inUse(node);
    if (q && n) return true;
    if (q) return hasSuccessor;
    if (n) return predecessorLinked;
    return hasSuccessor && predecessorLinked;
}

void TFlowLayout::link()
{
    TDataSet& nodes = *OpeDataSet;
    nodes.SetFiltered(false);
    // The rows are copied first because lineWanted walks the same dataset and would disturb a loop
    // over it.
    std::vector<NodeRow> rows;
    for (nodes.First(); !nodes.Eof(); nodes.Next()) rows.push_back({text(nodes, "ID"), text(nodes, "PID")});
    for (const NodeRow& row : rows) {
        TphElement* node = Design->FindElement(row.id);
        if (!node || !lineWanted(nodes, row.id, row.pid)) continue;
        // PID may list several predecessors: "A, B" gives two lines, and a name not found on the
        // surface is passed over.
        for (const QString& name : row.pid.split(u',', Qt::SkipEmptyParts))
            if (TphElement* predecessor = Design->FindElement(name.trimmed()))
                Design->AddElement<TReLineElement>(*predecessor, node, QString());
    }
}

} // namespace orvia::flow
