#!/usr/bin/python3
"""Writes the import templates into data/数据导入模版: one Excel 97-2003 workbook per kind of master data,
its first sheet "Sheet1" holding the headings the import reads. Needs Debian's python3-xlwt (hence the
system interpreter). Run from the repository's root; the files are kept in the repository."""
import os
import xlwt

PARTY = ["名称", "联系人", "联系电话", "传真号码", "联系地址", "邮政编码", "开户银行", "银行帐号", "备注"]
TEMPLATES = {
    "厂商资料.xls": PARTY,
    "客户资料.xls": PARTY,
    "员工资料.xls": ["姓名", "性别", "职务", "部门", "联系电话", "住址", "基本工资", "身份证编号", "备注"],
    "商品资料.xls": ["类别", "编码", "商品名称", "单位", "采购单价", "批发单价", "零售单价", "库存数量",
                 "库存单价", "库存金额", "数量提成", "金额提成", "商品描述", "备注"],
}


def main():
    folder = os.path.join("data", "数据导入模版")
    os.makedirs(folder, exist_ok=True)
    for name, headings in TEMPLATES.items():
        book = xlwt.Workbook(encoding="utf-8")
        sheet = book.add_sheet("Sheet1")
        text = xlwt.easyxf(num_format_str="@")
        for column, heading in enumerate(headings):
            sheet.write(0, column, heading, text)
            sheet.col(column).width = 256 * 12
        book.save(os.path.join(folder, name))


if __name__ == "__main__":
    main()
