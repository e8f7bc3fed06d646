#!/usr/bin/python3
"""Writes the import tests' workbooks with real spreadsheet writers: xlwt for .xls,
openpyxl for .xlsx. The same two sheets go into both; tst_workbook expects every format
to read the same texts. Usage: make_fixtures.py OUTDIR"""
import datetime
import os
import sys

import openpyxl
import xlwt

HEADINGS = ["合同编号", "合同名称", "签订日期", "合同金额", "收付类型", "甲方单位", "内部备注", None]
D = datetime.date
DT = datetime.datetime
# (row number from 0, values); None leaves the cell empty. Row 3 stays empty.
ROWS = [
    (1, ["HT-001", '供水管网改造"一期"', D(2024, 3, 5), 12345.5, "收款", "城东水务", None, None]),
    (2, ["HT-002", "设备采购", D(2024, 12, 31), 80000, "付款", None, None, "x"]),
    (4, [None, None, None, None, None, None, "只有备注", None]),
    (5, ["0012", "数控, 机床", DT(2024, 1, 2, 8, 30), 0.1 + 0.2, None, 13816628801, None, None]),
]
CHINESE_DATE = 'yyyy"年"m"月"d"日"'
CLIENTS = [["单位编码", "单位名称"], ["0001", "城东水务投资有限公司"]]


def number_format(row, col, value):
    if isinstance(value, DT):
        return "yyyy-mm-dd hh:mm"
    if isinstance(value, D):
        return CHINESE_DATE if row == 2 else "yyyy-mm-dd"
    return None


def write_xls(path):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("合同")
    for c, h in enumerate(HEADINGS):
        if h:
            sheet.write(0, c, h)
    for r, values in ROWS:
        for c, v in enumerate(values):
            if v is None:
                continue
            fmt = number_format(r, c, v)
            if fmt:
                sheet.write(r, c, v, xlwt.easyxf(num_format_str=fmt))
            else:
                sheet.write(r, c, v)
    clients = book.add_sheet("客户")
    for r, values in enumerate(CLIENTS):
        for c, v in enumerate(values):
            clients.write(r, c, v)
    book.save(path)


def write_xlsx(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "合同"
    for c, h in enumerate(HEADINGS, start=1):
        if h:
            sheet.cell(row=1, column=c, value=h)
    for r, values in ROWS:
        for c, v in enumerate(values, start=1):
            if v is None:
                continue
            cell = sheet.cell(row=r + 1, column=c, value=v)
            fmt = number_format(r, c - 1, v)
            if fmt:
                cell.number_format = fmt
    clients = book.create_sheet("客户")
    for values in CLIENTS:
        clients.append(values)
    book.save(path)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    write_xls(os.path.join(out, "contracts.xls"))
    write_xlsx(os.path.join(out, "contracts.xlsx"))


if __name__ == "__main__":
    main()
