#pragma once
// Bills taken over from another program's database: "导入新增" makes new
// bills of the form's kind from outside bills the user picks, "同步" takes a
// listed bill's outside bill again, and a listed bill that came from outside
// is deleted together with its mapping. The work is the outside-records
// driver's, reached by name; while it registers none of its routines, the
// two actions stay hidden and a delete is the form's own.

#include "framework/forms/TRule.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace orvia {

class TAction;
class TvqBaseInputForm;

namespace outside {

// The names and signatures under which the driver registers its routines (TVQMethodRegist).
inline const QString ImportOutsideBillsName = QStringLiteral("ImportOutsideBills");
inline const QString ResyncOutsideBillsName = QStringLiteral("ResyncOutsideBills");
inline const QString DeleteOutsideBillsName = QStringLiteral("DeleteOutsideBills");
// Lets the user pick outside bills of the kind and saves each through the rule: the numbers of the
// bills made, the messages of those that failed.
using ImportOutsideBills = void(TRule& rule, const QString& blKindNo, QStringList& importedNos, QStringList& errors);
// Takes the bill's outside bill again, replacing it; the messages of what failed.
using ResyncOutsideBills = void(TRule& rule, const QString& blKindNo, const QString& billNo, QStringList& errors);
// Deletes the bills through the rule after their deletability check, with their mappings; the errors as one text.
using DeleteOutsideBills = QString(TRule& rule, const QString& blKindNo, const QStringList& billNos);

} // namespace outside

class TOutsideBillActions {
public:
    // Adds "导入新增" to the form's new-bill actions and menu and "同步" to its actions; the list
    // names each bill by its number field.
    TOutsideBillActions(TvqBaseInputForm& form, const QString& blKindNo, const QString& listView,
                        const QString& numberField = QStringLiteral("BlNo"));

    // Shows the actions whose routine is registered; "同步" works on a listed bill that came from outside.
    void Refresh();
    bool ImportForNew();
    bool Resync();
    // Before the form's delete: a listed bill that came from outside is deleted here (after the
    // question), and the form's delete goes no further. False then; true for the form's own bill.
    bool BeforeDelete();

    TAction* ImportAction() const { return m_import; }
    TAction* ResyncAction() const { return m_resync; }

private:
    QString listedBill() const;
    bool listedBillMapped() const;
    void reloadLookups();

    TvqBaseInputForm& m_form;
    QString m_kind, m_listView, m_numberField;
    TAction *m_import = nullptr, *m_resync = nullptr;
};

} // namespace orvia
