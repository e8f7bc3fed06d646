#!/usr/bin/python3
"""Writes the sample workbooks of the import wizard: data/samples/sample1.xls (contracts)
and sample2.xls (clients). Their headings are the ones the shipped import mapping
(data/install/cfg_import.tsv) expects; their numbers lie apart from the ones the demo
database holds, so they import into it. Needs python3-xlwt; the files are kept in the
repository, so only a change of the samples runs this."""
import datetime
import os
import sys

import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "samples")

CONTRACT_HEADINGS = ["合同编号", "合同名称", "合同类型", "收付类型", "业务员", "部门", "签订日期", "合同金额",
                     "币种", "开始日期", "截止日期", "合同状态", "甲方单位", "甲方负责人", "乙方单位",
                     "乙方负责人", "主要内容"]
CONTRACTS = [
    ["HT2024-001", "城东污水处理厂二期土建施工合同", "\\\\工程合同\\施工", "收款", "张伟", "工程部",
     datetime.date(2024, 1, 5), 1860000, "人民币", datetime.date(2024, 2, 1), datetime.date(2025, 6, 30),
     "执行中", "城东水务投资有限公司", "周建国", "", "", "主体结构、管网及附属设施施工"],
    ["HT2024-002", "数控加工中心采购合同", "\\\\采购合同\\设备", "付款", "王芳", "采购部",
     datetime.date(2024, 2, 18), 426500.5, "人民币", datetime.date(2024, 3, 1), datetime.date(2024, 5, 31),
     "已完成", "", "", "精工机床制造有限公司", "李海涛", "立式加工中心两台，含安装调试与培训"],
    ["HT2024-003", "办公楼物业管理服务合同", "\\\\服务合同", "付款", "李娜", "综合办公室",
     datetime.date(2024, 3, 22), 96000, "人民币", datetime.date(2024, 4, 1), datetime.date(2025, 3, 31),
     "执行中", "", "", "安居物业服务有限公司", "赵敏", "保洁、安保、绿化及设备维护，按季度结算"],
    ["HT2024-004", "海外分销代理合同", "\\\\服务合同", "收款", "刘洋", "销售部",
     datetime.date(2024, 4, 10), 85000, "美元", datetime.date(2024, 5, 1), datetime.date(2026, 4, 30),
     "未执行", "Pacific Trading Co., Ltd.", "Michael Chen", "", "", "东南亚地区独家分销，年度最低采购额"],
    ["HT2024-005", "钢结构厂房监理合同", "\\\\工程合同\\监理", "收款", "陈静", "工程部",
     datetime.date(2024, 5, 16), 138000, "人民币", datetime.date(2024, 6, 1), None,
     "执行中", "华达物流园开发有限公司", "孙立", "", "", "施工阶段全过程监理"],
]

CLIENT_HEADINGS = ["单位编码", "单位名称", "单位类型", "联系人", "电话", "手机", "传真", "地址", "邮编",
                   "开户银行", "银行账号", "税号", "公司主页", "电子邮箱", "法人", "备注"]
CLIENTS = [
    ["0901", "城东水务投资有限公司", "\\\\客户", "周建国", "021-58761234", "13816628801", "021-58761235",
     "上海市浦东新区张杨路1200号", "200120", "工商银行浦东支行", "1001 2345 6789 0123 456",
     "91310115MA1H8XYZ2K", "www.cdsw.com.cn", "zhoujg@cdsw.com.cn", "王志强", "重点客户，按季度回访"],
    ["0902", "精工机床制造有限公司", "\\\\供应商", "李海涛", "0512-66281188", "13962219907", "",
     "江苏省苏州市工业园区星湖街88号", "215021", "建设银行苏州分行", "3205 0188 3600 0000 1234",
     "91320594MA1Q3ABC7D", "", "sales@jingong.cn", "李国栋", ""],
    ["0903", "安居物业服务有限公司", "\\\\供应商", "赵敏", "010-82561100", "13601178823", "010-82561101",
     "北京市海淀区中关村大街27号", "100080", "招商银行中关村支行", "1109 0623 8810 601",
     "91110108MA01ABCD3E", "www.anju-wy.com", "zhaomin@anju-wy.com", "刘庆华", "合同每年三月续签"],
    ["0904", "华达物流园开发有限公司", "\\\\合作单位", "孙立", "027-83366990", "15927301166", "",
     "湖北省武汉市东西湖区临空港大道66号", "430040", "农业银行东西湖支行", "1704 0101 0400 1234 5",
     "91420112MA4K9EFG5H", "", "sunli@huadalog.com", "陈国平", ""],
]


def write(path, sheet_name, headings, rows):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet(sheet_name)
    bold = xlwt.easyxf("font: bold on; align: horiz center")
    date = xlwt.easyxf(num_format_str="yyyy-mm-dd")
    money = xlwt.easyxf(num_format_str="#,##0.00")
    for c, h in enumerate(headings):
        sheet.write(0, c, h, bold)
        sheet.col(c).width = 256 * max(10, min(40, 2 * len(h) + 4))
    for r, row in enumerate(rows, start=1):
        for c, value in enumerate(row):
            if value is None or value == "":
                continue
            if isinstance(value, datetime.date):
                sheet.write(r, c, value, date)
            elif isinstance(value, (int, float)) and headings[c] == "合同金额":
                sheet.write(r, c, value, money)
            else:
                sheet.write(r, c, value)
    book.save(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else OUT
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "sample1.xls"), "合同资料", CONTRACT_HEADINGS, CONTRACTS)
    write(os.path.join(out, "sample2.xls"), "客户资料", CLIENT_HEADINGS, CLIENTS)


if __name__ == "__main__":
    main()
