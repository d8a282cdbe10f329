#pragma once
// The product, depot and service forms over a seeded account set: a small
// catalogue (two units, a class tree 1 > 11 > 111 with the leaf 12 under 1, a
// brand with a category in 111, two products), a company with two depots
// and the stock of product 9001. Forms are made on the data module, shown
// offscreen, records typed into their master and posted.

#include "tests/modules/ModuleFormsFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/relation/TSimpleRelatFrom.h"

#include <QLineEdit>

namespace orvia::testing {

class ProductsTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        numberAbove({"TAF067", "TAF184", "TAF062", "TAF063", "TAF068", "TAF064", "TAF075", "TAF077", "TAF070", "TAF078", "TAF086"});
        direct(QStringLiteral("INSERT INTO TAF184 (MeasUnitNo, MeasUnitName, MeasUnitCode, NoPath, NamePath, StopUseState) VALUES "
                              "('71', '个', 'G', '/71/', '/个/', 1), ('72', '箱', 'X', '/72/', '/箱/', 1)"));
        direct(QStringLiteral(
            "INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, ParentClsNo, NoPath, NamePath, ListSn, LastClsMark, StopUseState) VALUES "
            "('1', 'JD', '家电', NULL, '/1/', '/家电/', 1, 0, 1), ('11', 'BX', '冰箱', '1', '/1/11/', '/家电/冰箱/', 1, 0, 1), "
            "('111', 'SM', '双门', '11', '/1/11/111/', '/家电/冰箱/双门/', 1, 1, 1), ('12', 'KT', '空调', '1', '/1/12/', '/家电/空调/', 2, 1, 1)"));
        direct(QStringLiteral("UPDATE TAF067 SET ServiceEquipmentMark = 1, BChanceClsMark = 1 WHERE ClsNo = '12'"));
        direct(QStringLiteral("INSERT INTO TAF064 (PrdBrdNo, PrdBrdCode, PrdBrdNm, StopUseState) VALUES ('61', 'HP', '海牌', 1), "
                              "('62', 'SP', '山牌', 1)"));
        direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, BrdNo, ClsNo, PlanMark, StopUseState) VALUES "
                              "('51', 'HPSM', '海牌双门', '61', '111', 0, 1)"));
        direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, BrdClsNo, PrdClsNo, Taxrate, StopUseState) "
                              "VALUES ('9001', 'BX-1', '双门冰箱', '71', '51', '111', 0.17, 1), "
                              "('9002', 'ZJ-1', '100%纯棉 O''Neil 毛巾', '71', NULL, NULL, 0.13, 1)"));
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C9', 'C9', '华东公司', 1)"));
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, DummyDepotMark, MinusStockMark, StopUseState) "
                              "VALUES ('81', 'ZK', '总库', 'C9', 0, 1, 1), ('82', 'XN', '虚拟库', 'C9', 1, 1, 1)"));
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum) VALUES ('C9', '81', '9001', 5), "
                              "('C9', '82', '9001', 0)"));
    }
    // Puts the value into a query-panel control: a lookup's keys, an edit's text.
    static void setCondition(QWidget* control, const QString& value)
    {
        // The lookups first: they are edits too.
        if (auto* lookup = qobject_cast<TvqLookUpComboBox2*>(control)) lookup->SetValues(value);
        else if (auto* line = qobject_cast<QLineEdit*>(control)) line->setText(value);
    }
    // The sorted keys the form's list shows when read with the value in the query-panel control (cleared again after).
    static QStringList queriedKeys(TvqBaseInputForm& form, const char* control, const QString& value, const char* keyField)
    {
        QWidget* box = form.findChild<QWidget*>(QString::fromLatin1(control));
        if (!box) return {QStringLiteral("(no control %1)").arg(QString::fromLatin1(control))};
        setCondition(box, value);
        form.Query();
        QStringList keys;
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            keys << form.datasetResult.FieldByName(QString::fromLatin1(keyField)).AsString().trimmed();
        keys.sort();
        setCondition(box, QString());
        return keys;
    }
    // The sorted values of the field over a list's rows.
    static QStringList listed(TDataSet& rows, const char* field)
    {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
        out.sort();
        return out;
    }
    // Moves the row of the key across a relation form (from the candidates or from the chosen).
    static void moveRow(TSimpleRelatFrom& form, TDataSet& from, const char* field, const char* key)
    {
        ASSERT_TRUE(from.Locate(QString::fromLatin1(field), Variant(QString::fromLatin1(key)))) << key;
        if (&from == &form.AllDataSet)
            form.ActAddExecute();
        else
            form.ActDelExecute();
    }
    // Two top-level service-income classes: 41 维修 (WX) and 42 安装 (AZ).
    void addServiceClasses()
    {
        direct(QStringLiteral("INSERT INTO TAF077 (ServiceChargeClsNo, ServiceChargeClsName, ServiceChargeClsCode, ParentClsNo, NoPath, "
                              "NamePath, ListSn, StopUseState) VALUES ('41', '维修', 'WX', NULL, '/41/', '/维修/', 1, 1), "
                              "('42', '安装', 'AZ', NULL, '/42/', '/安装/', 2, 1)"));
    }
    // Turns function 50 (products classified by category) on or off for the data module.
    void useCategories(bool on)
    {
        direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo = '50'"));
        if (on)
            direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, FunctionDescr, ObjectNo, StopUseState, UserIfStart, "
                                  "OutStartState, IfUserCfg, FunctionType, ContlTypeProjList, StartType) VALUES ('50', '品类管理', "
                                  "'商品按品类分类', 1511, 1, 1, 1, 1, '0', '', 0)"));
        dm->DataSetTAS115.Close();
    }
};

} // namespace orvia::testing
