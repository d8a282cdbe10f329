#pragma once
// The rule of the facility registration bills: each line a facility under a
// node of the kind-and-class tree (a class, or a kind's node "Kind…"), with
// its name, unique in the bill and within its kind, and the count of its use
// numbers (one for a kind without use numbers). New facilities are numbered
// in one draw; the data server gives them their use numbers and class links
// and recounts them. A facility ever lent keeps its name, code, count and
// node and stays in its bill; one with a number lent keeps its in-use state.

#include "framework/forms/TBillFormDescriptor.h"

#include <QStringList>

namespace orvia::modules::facilities {

class TTDG008Rule : public TDescribedRule {
public:
    TTDG008Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);
    static const QString& Kind();
    // The kind of a tree node.
    static QString KindOfNode(TADOConnection& connection, const QString& node);

protected:
    void BeforeSave() override;
    void BeforeEditPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void checkStored(TADODataSet& lines);
    void queue(const char* mode, const QString& facilities, const QString& links);
    QString links();
    QString m_removed;
};

} // namespace orvia::modules::facilities
