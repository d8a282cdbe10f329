#pragma once
// The catalogue of the account set's objects as the data module reads it: the
// object numbers and types of bill, report and basic-data kinds (TAS030,
// TAS051, TAS050), their names, the system of an object for the product, and
// the titles of forms (TAS142), read once per run.

#include <QString>

namespace orvia {

class TADOConnection;
class TADODataSet;

class TObjectCatalogue {
public:
    // The datasets and the product list belong to the data module; the
    // catalogue reads them as they are at each call.
    TObjectCatalogue(TADOConnection& connection, TADODataSet& objects, TADODataSet& formTitles,
                     TADODataSet& formTitleQuery, const QString& productNoList);

    // -1 or empty when not found.
    int GetObjectTypeNo(int objectNo);
    int GetObjectNoOfBillKind(const QString& blKindNo);
    int GetObjectTypeOfBillKind(const QString& blKindNo);
    QString GetBillKindOfObject(int objectNo);
    QString GetBillKindName(const QString& blKindNo);
    QString GetProductSysCondition(const QString& fieldName) const;
    // The system of an object for the product; "-1" when none.
    QString GetSysNoOfObject(int objectNo);
    // The title of a form, read once per run; the identifier when none is stored.
    QString GetFormTitle(const QString& formId);

private:
    TADOConnection& m_connection;
    TADODataSet& m_objects;
    TADODataSet& m_formTitles;
    TADODataSet& m_formTitleQuery;
    const QString& m_productNoList;
};

} // namespace orvia
