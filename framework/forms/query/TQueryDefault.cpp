/*
 * Saves the values in a query panel as one text of "name=value" pairs and puts them back into the
 * controls of the same names. CollectValues reads the direct children through ValueOf, and
 * ApplyDefaults splits the text and sends each part through ApplyValue. The two type switches
 * mirror each other, so a control type added to one belongs in the other too. SetFormName has to
 * come before saving or applying, since the form name is part of the key.
 */
#include "framework/forms/query/TQueryDefault.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/query/TQueryDefaultStore.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace orvia {

TQueryDefault::TQueryDefault(TADOConnection& connection) : m_connection(connection), m_user(GetLoginHandlerNo()) {}

QString TQueryDefault::ValueOf(QWidget* w)
{
    // The checked nodes (none checked: nothing, not the permitted subtrees).
    if (auto* tree = qobject_cast<TvqLookUpTreeView*>(w)) {
        const TTreeNodes& nodes = tree->Nodes();
        for (int n : nodes.itemOrder())
            if (nodes[n].State == csChecked) return tree->GetCheckedIDs();
        return {};
    }
    // The quotes go, so '1','2' is stored as 1,2; ApplyValue tells several values from one by the
    // comma.
    if (auto* lookup = qobject_cast<TvqLookUpComboBox2*>(w)) return lookup->Values().remove(u'\'');
    if (auto* db = qobject_cast<TvqDBLookUpComboBox2*>(w)) return db->CurrentValue();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().trimmed();
    if (auto* radio = qobject_cast<TRadioGroup*>(w)) return QString::number(radio->ItemIndex());
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
    if (auto* check = qobject_cast<QCheckBox*>(w)) return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return {};
}

QString TQueryDefault::CollectValues(QWidget* container)
{
    QStringList pairs;
    for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isHidden looks at the control's own flag, so values are still collected while the panel
        // itself is not on screen.
        if (w->isHidden()) continue;
        const QString v = ValueOf(w);
        // An empty value gets no pair, so ApplyDefaults later leaves that control as it stands.
        if (!v.isEmpty()) pairs << w->objectName() + u'=' + v;
    }
    return pairs.join(u';');
}

void TQueryDefault::ApplyValue(QWidget* w, const QString& value)
{
    if (auto* tree = qobject_cast<TvqLookUpTreeView*>(w)) {
        tree->SetCheckedIDs(value);
    } else if (auto* lookup = qobject_cast<TvqLookUpComboBox2*>(w)) {
        lookup->PerformEnter();
        if (value.contains(u',')) lookup->SetValues(value);
        else lookup->SetValue(value);
    } else if (auto* db = qobject_cast<TvqDBLookUpComboBox2*>(w)) {
        db->SetValueToField(value);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(value);
    } else if (auto* radio = qobject_cast<TRadioGroup*>(w)) {
        bool ok = false;
        const int index = value.toInt(&ok);
        // The exception leaves ApplyDefaults as well, so the pairs after this one are not applied.
        if (!ok) throw EConvertError(QStringLiteral("“%1”不是有效的整数。").arg(value));
        radio->setItemIndex(index);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        combo->setCurrentText(value);
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        check->setChecked(value == u"1");
    }
}

bool TQueryDefault::SaveDefaults(QWidget* container)
{
    return TQueryDefaultStore(m_connection, m_user).Save(m_formName, CollectValues(container));
}

void TQueryDefault::ApplyDefaults(QWidget* panel)
{
    const QString text = TQueryDefaultStore(m_connection, m_user).Read(m_formName);
    if (text.isEmpty()) return;
    for (const QString& pair : text.split(u';')) {
        const qsizetype at = pair.indexOf(u'=');
        // Skips parts without a name or without an equals sign.
        if (at <= 0) continue;
        // The cut is at the first equals sign, so Edit1=a=b gives Edit1 the value a=b. Names the
        // panel no longer has are passed over.
        if (auto* w = panel->findChild<QWidget*>(pair.left(at), Qt::FindDirectChildrenOnly)) ApplyValue(w, pair.mid(at + 1));
    }
}

} // namespace orvia
