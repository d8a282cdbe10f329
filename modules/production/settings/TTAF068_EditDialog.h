#pragma once
// "产成品 录入"/"产成品 修改": one product made a finished product and its
// production flags chosen, two choices per flag, the first standing for set.
// The server saves them and refuses a product that cannot be obtained at all
// (neither bought, nor made, nor processed outside).

#include "framework/data/ado/TADOConnection.h"

#include <QDialog>
#include <QMap>

class QComboBox;
class QRadioButton;

namespace orvia::modules::production {

class TTAF068_EditDialog : public QDialog {
    Q_OBJECT
public:
    explicit TTAF068_EditDialog(TADOConnection& connection, QWidget* parent = nullptr);
    // The product to change (empty to add one) and the caption; the flags shown are the product's,
    // or the defaults (made in-house only) while adding.
    void PrepareDialog(const QString& product, const QString& caption);
    // "确定": saves and closes with OK; false (the dialog stays) after a refusal, whose message is shown.
    bool actPostExecute();

    QComboBox* PrdWithinNo = nullptr;
    // The choice "set" and "cleared" of each flag column.
    QMap<QString, std::pair<QRadioButton*, QRadioButton*>> Flags;
    QString EditPrdNo;
    // The product the last save wrote.
    QString SavedPrdNo;

private:
    void LoadProductFlags(const QString& product);
    void setFlag(const QString& column, bool value);
    void loadProducts();

    TADOConnection& m_connection;
};

} // namespace orvia::modules::production
