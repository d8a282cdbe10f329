#pragma once
// The dialog that chooses importance degrees of pool marks: one degree when
// records are put into the pool, any number of degrees (or all) when the list
// is narrowed to the pool. The degrees are the codes of table TAF314.

#include "platform/ui/PopupCombo.h"
#include "platform/ui/Form.h"

#include <QStringList>

class QLabel;
class QPushButton;

namespace orvia {
class TADOConnection;
class TTitlePanel;
}

namespace orvia::bills {

// One degree as the combos hold it: "name<TAB>code".
struct ImportDegree {
    QString no;
    QString name;
};
std::vector<ImportDegree> LoadImportDegrees(TADOConnection& connection);

class TVQImportantSelDialog : public TForm {
    Q_OBJECT
public:
    explicit TVQImportantSelDialog(TADOConnection& connection, QWidget* parent = nullptr);

    // "SetImportDegree" or "QueryImportDegree"; set before showing.
    QString Mode;

    // The degree chosen in the single-choice box (empty when none).
    QString ChosenDegree() const;
    // The degrees chosen in the multiple-choice box, in list order (empty: all).
    QStringList ChosenDegrees() const;

    static QString AllText() { return QStringLiteral("<全  部>"); }

protected:
    void FormShow() override;

private:
    void confirm();
    void toggleChosen(int index);
    void showChosen();

    TADOConnection& m_connection;
    std::vector<ImportDegree> m_degrees;
    std::vector<bool> m_chosen;
    TTitlePanel* m_title;
    TPopupCombo* m_degree;
    TPopupCombo* m_queryDegrees;
};

// Asks for degrees in query mode. Confirmed: the condition for the list's
// query (the operator's pool, of the chosen degrees when some are chosen);
// cancelled: "-1".
QString QueryImportDegree(TADOConnection& connection, const QString& keyField, int dataType,
                          const QString& relevancyManNo, const QString& objectKindNo, QWidget* parent = nullptr);

} // namespace orvia::bills
