#pragma once
// The choice of the template columns a definition-driven import takes part
// with: the column dialog with the candidates ("待选", not imported) on the
// left and the chosen columns ("已选", imported) on the right, required
// columns fixed among the chosen, and an optional money-field group. The
// choice is kept per operator and import in TAS068 (individuation type 30,
// the key usually "ImportGrid" and the object number) as the candidates'
// field names, "|", the chosen field names.

#include "framework/dialogs/DialogFilterColumn.h"

#include <QStringList>

namespace orvia {

class TADOConnection;

class TDialogFilterColumnImport : public TDialogFilterColumn {
    Q_OBJECT
public:
    explicit TDialogFilterColumnImport(QWidget* parent = nullptr);

    static constexpr int IndividuationType = 30;

    void SetChoiceStorage(TADOConnection& connection, const QString& loginId, const QString& key);
    // The stored lists; both empty without a row or when its text has no "|".
    void LoadStoredChoice(QStringList& candidates, QStringList& chosen) const;
    // The field names of the candidates and of the chosen columns now.
    void GetChoiceLists(QStringList& candidates, QStringList& chosen) const;
    void StoreImportChoice();
    // The host's default columns: only these are offered when set.
    void SetDefaultColumns(const QStringList& fieldNames) { m_defaults = fieldNames; }
    // Fills the lists with the offered fields of the grid (display names in
    // parallel); money fields, when given, make the money group "金额字段".
    void FillFromImportGrid(TDBGrid& grid, const QStringList& fieldNames, const QStringList* moneyFields,
                            const QStringList& displayNames);

    QString GetFixedFieldsText() const override { return QStringLiteral("以下字段为必选字段:"); }
    // OK: refused with "至少有一个显示字段" while nothing is chosen; else the
    // choice is stored.
    void BitBtn1Click() override;
    // A double click on a candidate moves it to the chosen columns.
    void lbSelectedDblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TADOConnection* m_connection = nullptr;
    QString m_loginId;
    QString m_key;
    QStringList m_defaults;
};

} // namespace orvia
