#pragma once
// "取消归档窗": the filings of a document, the ones ticked taken out of the
// archive.

#include "framework/forms/TvqDialog.h"

class QLabel;
class QTableWidget;

namespace orvia::modules::documents {

class TDocCancelPigeOnHoleForm : public TvqDialog {
    Q_OBJECT
public:
    TDocCancelPigeOnHoleForm(TADOConnection& connection, const QString& docId, QWidget* parent = nullptr);

    void SetDocTitle(const QString& title);
    // Ticks the filing in `row` of the grid, as a click on its box does.
    void Tick(int row, bool on);
    // Takes the ticked filings out; false (the reason shown) when none is ticked, it is not confirmed or refused.
    bool Confirm();

    QLabel* LabelDocTitle = nullptr;
    QTableWidget* GridPigeOnHole = nullptr;

private:
    void load();
    TADOConnection& m_connection;
    QString m_docId;
    std::vector<qint64> m_ids;
};

} // namespace orvia::modules::documents
