/*
 * Keeps kind names and the group text in step while a kind is saved or deleted. Names are cleaned
 * before the base checks run; after an edit the new name is sent to the groups, and before a
 * delete the groups are asked whether they hold the kind. All of this goes through one stored
 * procedure, wrapped at the end.
 */
#include "modules/products/serials/TTAF306Rule.h"

#include "framework/data/bills/BillSql.h"
#include "modules/products/common/GoodsRoutines.h"
#include "platform/db/Field.h"

namespace orvia::modules::products {

TTAF306Rule::TTAF306Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list)
    : TGoodsCodeRule(connection, descriptor, master, list, QStringLiteral("ListName"), QString())
{
}

QString TTAF306Rule::NormalisedName(const QString& typed)
{
    QString name = typed.trimmed();
    // Typing " A,B[1] " gives "A，B［1］". Both , and 、 become ，, so "A、B" and "A,B" end up as the
    // same name.
    for (const auto& [from, to] : {std::pair{u',', u'，'}, {u';', u'；'}, {u'[', u'［'}, {u']', u'］'}, {u'、', u'，'}})
        name.replace(QChar(from), QChar(to));
    return name;
}

void TTAF306Rule::BeforeSave()
{
    if (SaveMode != SaveModes::Delete)
        if (TField* f = master().FindField(QStringLiteral("ListName")); f && !f->IsNull()) {
            const QString name = NormalisedName(f->AsString());
            // Written only when it differs, so a clean name does not put a browsing dataset into
            // edit state.
            if (name != f->AsString()) {
                if (master().State() == dsBrowse) master().Edit();
                f->SetValue(Variant(name));
            }
        }
    TGoodsCodeRule::BeforeSave();
}

void TTAF306Rule::AfterEditPost()
{
    TGoodsCodeRule::AfterEditPost();
    // Sent after every posted edit, without comparing old and new name; the name read here is
    // already the normalised one.
    CallSerialGroups(*Connection(), QStringLiteral("RENAME"), QString(), QString(), Key(), fieldText(master(), QStringLiteral("ListName")));
}

void TTAF306Rule::BeforeDeleteBill()
{
    TGoodsCodeRule::BeforeDeleteBill();
    // Asked before the row goes, while the delete can still be stopped.
    CallSerialGroups(*Connection(), QStringLiteral("CHECKKIND"), QString(), QString(), Key());
}

// All five parameters are sent each time, those an action does not use as empty text. A null new
// number comes back as empty text.
QString CallSerialGroups(TADOConnection& connection, const QString& action, const QString& groupNo, const QString& kinds,
                         const QString& listNo, const QString& name)
{
    auto proc = bills::callProcedure(connection, QStringLiteral("SetSerialGroups;1"),
                                     {{QStringLiteral("@Action"), Variant(action)},
                                      {QStringLiteral("@GroupNo"), Variant(groupNo)},
                                      {QStringLiteral("@Kinds"), Variant(kinds)},
                                      {QStringLiteral("@ListNo"), Variant(listNo)},
                                      {QStringLiteral("@Name"), Variant(name)}});
    return proc->Parameters().ParamByName(QStringLiteral("@NewGroupNo")).Value.toStringOr(QString());
}

} // namespace orvia::modules::products
