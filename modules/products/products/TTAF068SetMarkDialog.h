#pragma once
// "设置标识": one two-valued mark of the listed products set to the chosen
// value in one statement. The mark is one of the product's mark columns and
// its value 0 or 1; clearing serial-number management clears the products'
// serial group in the same statement.

#include "framework/data/ado/TADOConnection.h"

#include <QDialog>
#include <QStringList>

class QRadioButton;

namespace orvia::modules::products {

// Sets the mark of the products; raises for a column that is no mark.
void SetProductMarks(TADOConnection& connection, const QString& column, bool value, const QStringList& products);

class TTAF068SetMarkDialog : public QDialog {
    Q_OBJECT
public:
    TTAF068SetMarkDialog(TADOConnection& connection, QWidget* parent = nullptr);
    // The products, the mark, the captions of its two values (set, cleared) and the title.
    void Setup(const QStringList& products, const QString& column, const QString& setCaption, const QString& clearCaption,
               const QString& title);
    QRadioButton* rbSet = nullptr;
    QRadioButton* rbClear = nullptr;
    // 确定: the mark written; true when saved.
    bool SaveMark();

private:
    TADOConnection& m_connection;
    QStringList m_products;
    QString m_column;
};

} // namespace orvia::modules::products
