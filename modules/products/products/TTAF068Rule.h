#pragma once
// The save of a product: name, mnemonic code and unit filled (with products
// classified by category the category too, else the class), the tax rate at
// most 1.0, the mnemonic code used by no other product (a unique index keeps
// two clients apart), the serial group only while serial numbers are managed,
// the pictures stamped with the product's number and order, one change-log
// row per rename, and a delete that takes the product's pictures, zero-stock
// rows and mapping with it, refused whole while other records name it.
//
// The unit's routines on classes and categories that the product form calls
// are here too: finding or creating the category of a brand and a class, and
// moving a class in the tree with its checks and last-level marks.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::products {

class TTAF068Rule : public TDescribedRule {
public:
    TTAF068Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list,
                TADODataSet* pictures);

    QString GetBillNoField() override { return QStringLiteral("PrdWithinNo"); }

    // The number and name of the record as they were when its edit began.
    QString OldPrdWithinNo, OldPrdNm;

    void WriteNameChangeLog(const QString& prdWithinNo, const QString& oldName);
    void SavePictures();

    static inline const QString UniqueCodeMessage = QStringLiteral("商品助记码不能重复！");

protected:
    void BeforeSave() override;
    void AppendSave() override;
    void EditSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    TADODataSet& master() const;
    TADODataSet* m_pictures;
};

// The category that joins the brand and the class, made when there is none
// (named brand name + class name, coded brand code + class code, not
// planned). Two clients asking at once get the same category: the pair is a
// unique index and the loser reads the winner's row.
QString FindOrCreateCategory(TADOConnection& connection, const QString& brdNo, const QString& clsNo);
// A new category number, drawn outside any transaction.
QString NewCategoryNumber(TADOConnection& connection);
// Writes (or queues in the open transaction) the category of the number for
// the pair, named and coded as above, unless the pair has one.
void InsertCategory(TADOConnection& connection, const QString& number, const QString& brdNo, const QString& clsNo);

// Whether another class has the class as parent.
bool ClassHasChildren(TADOConnection& connection, const QString& clsNo);
// Raises when the class may not get a first child (categories, business
// opportunities or equipment registrations name it).
void CheckClassNotReferenced(TADOConnection& connection, const QString& clsNo);
// Moves the class with its subtree under the new parent ("-1": the top;
// "-2": nothing happens), in one transaction with the marks of the old and new
// parent; refused before anything is written when the new parent is a leaf in use.
void MoveProductClass(TADOConnection& connection, const QString& clsNo, const QString& newParent);

} // namespace orvia::modules::products
