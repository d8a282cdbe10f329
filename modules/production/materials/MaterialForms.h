#pragma once
// What the material issue and return forms share: their datasets over
// TEC001/TEC002 for one kind, the defaults of a new bill, the lines'
// numbering with the unit brought from the material, a new bill made through
// an import dialog, and the depot stock of a material.

#include "framework/data/datamodules/DatasetX.h"
#include "framework/forms/TBillFormDescriptor.h"
#include "platform/db/DataSet.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvia {
class TADOConnection;
class TvqBaseInputForm;
} // namespace orvia

namespace orvia::modules::production {

TBillFormDescriptor DescribeMaterialBill(const QString& kind);

// Kind, dates (the business date, a day, in `dateField`), maker, states and, where the bill has one, the first
// operation type of the kind.
void InitMaterialBill(TvqBaseInputForm& form, const QString& kind, const QString& dateField = QStringLiteral("OperationDt"));

// The lines of an opened detail: row numbers and marks kept, the master's kind and number on a new line and
// the material's unit on a line posted without one.
class TMaterialLines {
public:
    void Attach(TvqBaseInputForm& form);

private:
    std::vector<std::unique_ptr<TDatasetX>> m_helpers;
    Event<TDataSet&>::Connection m_new, m_post;
};

// A new bill whose head and lines the dialog run by `run` fills; cancelled, the new bill is dropped.
bool AppendThroughImport(TvqBaseInputForm& form, const std::function<int()>& run);

// A LIKE pattern that finds the text anywhere, its "!", "%" and "_" escaped for ESCAPE '!'.
QString ContainsPattern(const QString& text);

// What the company's depot holds of the product; 0 without a stock row.
double DepotStock(TADOConnection& connection, const QString& company, const QString& depot, const QString& product);

} // namespace orvia::modules::production
