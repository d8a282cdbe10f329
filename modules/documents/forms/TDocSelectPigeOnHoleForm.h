#pragma once
// "归档号选择窗": the current document filed under a number of one archive
// type; filed under that type already, the dialog starts on its number and
// the filing moves to the one chosen.

#include "framework/forms/TvqDialog.h"

class QComboBox;

namespace orvia::modules::documents {

class TDocSelectPigeOnHoleForm : public TvqDialog {
    Q_OBJECT
public:
    TDocSelectPigeOnHoleForm(TADOConnection& connection, const QString& typeNo, const QString& docId, QWidget* parent = nullptr);

    // Files the document under the chosen number; false (the reason shown) when refused.
    bool Confirm();

    QComboBox* PigeOnHoleNoNo = nullptr;

private:
    TADOConnection& m_connection;
    QString m_docId;
};

} // namespace orvia::modules::documents
