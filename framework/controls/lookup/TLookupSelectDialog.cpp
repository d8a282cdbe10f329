/*
 * Turns a dispatch code into a live selection dialog: the form registry supplies the class, Qt's
 * meta-object system constructs it, and a cast proves its type.
 */
#include "framework/controls/lookup/TLookupSelectDialog.h"

#include "framework/controls/lookup/LookupKeys.h"
#include "framework/registry/TVQFormRegist.h"
#include "platform/core/Exceptions.h"

namespace orvia {

TLookupSelectDialog::TLookupSelectDialog(QWidget* parent) : QDialog(parent) {}

QString TLookupSelectDialog::SelectedCondition(const QString& field) const
{
    return keyInCondition(field, SelectedIds);
}

TLookupSelectDialog* createLookupSelectDialog(const QString& dispatchCode, QWidget* parent)
{
    const QMetaObject* cls = TVQFormRegist::GetFormClass(dispatchCode);
    if (!cls)
        throw Exception(QStringLiteral("代码表“%1”没有登记选择窗口。").arg(dispatchCode));
    QObject* made = cls->newInstance(Q_ARG(QWidget*, parent));
    auto* dialog = qobject_cast<TLookupSelectDialog*>(made);
    // newInstance gives null when no invokable constructor matches, which ends in the same error;
    // a form of another type is deleted before the throw.
    if (!dialog) {
        delete made;
        throw Exception(QStringLiteral("代码表“%1”登记的窗口“%2”不是选择窗口。")
                            .arg(dispatchCode, QString::fromLatin1(cls->className())));
    }
    return dialog;
}

bool isRegisteredLookupDialog(const TLookupSelectDialog* dialog, const QString& dispatchCode)
{
    // An exact class match: a subclass of the registered class does not count.
    return dialog && dialog->metaObject() == TVQFormRegist::GetFormClass(dispatchCode);
}

} // namespace orvia
