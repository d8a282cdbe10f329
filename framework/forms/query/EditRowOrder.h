#pragma once
// "同级排序" for the rows of a dataset: the rows (as its filter shows them) in
// the order of their order field, reordered by the user in the order dialog;
// on OK the writer gets the keys in their new order and stores it the way its
// table must be written (a procedure of the table's owner).

#include <QStringList>

#include <functional>

class QWidget;

namespace orvia {

class TDataSet;
class TVQTaxiDialog;

struct RowOrderFields {
    QString order;   // the field the rows are sorted by (numbers)
    QString display; // the text of a row in the dialog
    QString key;     // what the writer gets
};

// True when the user confirmed (the writer is not called for an empty list);
// false on cancel, nothing written. `run` shows the dialog (a seam for tests;
// by default modally) and answers its modal result.
bool EditRowOrder(TDataSet& rows, const RowOrderFields& fields, const std::function<void(const QStringList& keys)>& write,
                  QWidget* parent = nullptr, const std::function<int(TVQTaxiDialog&)>& run = {});

} // namespace orvia
