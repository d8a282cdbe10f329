/*
 * Writes into each action's Tag the permission handle it needs, or a mark that hides it.
 * SetActionHandleTags reads the object's handles once, then matches each action's object name
 * against their button marks. TagWritingActions builds on it for browsing forms: it resets the
 * writers, lets the handles decide, and then frees the other actions.
 */
#include "framework/forms/ActionHandleTags.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia {

namespace {

struct HandleRow {
    QString handleNo, relevancy, type;
    QStringList marks;
};

} // namespace

void SetActionHandleTags(TADOConnection& connection, int objectNo, const QList<TActionList*>& lists)
{
    if (objectNo <= 0) return;
    TADODataSet rows;
    rows.SetConnection(&connection);
    rows.SetCommandText(QStringLiteral(
        "SELECT TAS053.HandleNo, TAQ003.RelevancyHandleNo, TAQ003.HandleType, TAQ003.ButtonMark FROM TAS053 "
        "LEFT OUTER JOIN TAQ003 ON TAS053.HandleNo = TAQ003.HandleNo WHERE TAS053.ObjectNo = :ObjectNo "
        "ORDER BY TAS053.HandleNo"));
    rows.Parameters().ParamByName(QStringLiteral("ObjectNo")).SetValue(objectNo);
    rows.Open();
    std::vector<HandleRow> handles;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        HandleRow h{rows.Fields(0).AsString().trimmed(), rows.Fields(1).AsString().trimmed(),
                    rows.Fields(2).AsString().trimmed(), {}};
        // Marks and action names are both put in capitals, as contains() compares exactly:
        // "actAdd, actDel" becomes ACTADD and ACTDEL.
        for (const QString& m : rows.Fields(3).AsString().split(u',', Qt::SkipEmptyParts)) h.marks << m.trimmed().toUpper();
        handles.push_back(std::move(h));
    }
    for (TActionList* list : lists) {
        if (!list) continue;
        for (TAction* action : list->actions()) {
            // A negative tag is left alone, including the hidden mark of an earlier call, so a
            // second run does not bring an action back unless its tag is reset first.
            if (action->Tag() < 0) continue;
            const QString name = action->objectName().toUpper();
            const HandleRow* found = nullptr;
            for (const HandleRow& h : handles)
                if (h.marks.contains(name)) {
                    found = &h;
                    break;
                }
            if (!found) {
                action->setTag(TagHidden);
                continue;
            }
            // An empty type, as for an operation without a row in TAQ003, counts as 0.
            const int type = found->type.isEmpty() ? 0 : found->type.toInt();
            if (type >= 0 && type <= 2) action->setTag(found->handleNo.toInt());
            else if (type == 3 && !found->relevancy.isEmpty()) action->setTag(found->handleNo.toInt());
            else action->setTag(TagHidden);
        }
    }
}

void TagWritingActions(TADOConnection& connection, int objectNo, TActionList& list, std::initializer_list<TAction*> writers)
{
    // Without this reset a writer with a negative tag would be skipped by the call below.
    for (TAction* a : writers) a->setTag(0);
    SetActionHandleTags(connection, objectNo, {&list});
    // Has to come last, because the call above also hides the non-writers that no handle names.
    for (TAction* a : list.actions())
        if (std::find(writers.begin(), writers.end(), a) == writers.end()) a->setTag(TagNoRightNeeded);
}

} // namespace orvia
