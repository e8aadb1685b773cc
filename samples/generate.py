#!/usr/bin/env python3
"""Writes the sample supplier files of the four layouts and, for each file with
inconsistencies, the entries a reader must list for it (<name>.esperado.tsv).

Run by hand from any folder: python3 samples/generate.py
The files are Windows-1252 text without a byte-order mark, with CR LF line ends. The codes
they use belong to the demo data set (schema/README.md): company 1, supplier 101 for the
ERP and CSV layouts, supplier 102 for the 218- and 251-position layouts.

  python3 samples/generate.py --demo-files   prints the two files stored in the demo batches
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

IMPORTED_FILE = "BOMCORTE_NF000000123.txt"  # file of demo batch 1, holds box 9000000001
PRODUCT_MISSING = ("Produto ({code}) não configurado para o fornecedor (Cadastro de Materiais "
                   "-> Aba Compra -> Grupo Fornecedores)!  Linha ({line})")
ALREADY_IMPORTED = "A Caixa número ({box}) já foi importada no arquivo ({file})"
MIN_LENGTH = "Não possui a quantidade mínima de caracteres necessários."
INTEGRATION = " em Fornecedor Integração - Ex_F_FornecedorIntegracao - Virura_VI.Dll"


class Line:
    """A fixed-width record; fields are set by 1-based inclusive positions."""

    def __init__(self, length):
        self.chars = [" "] * length

    def put(self, start, end, text):
        width = end - start + 1
        if len(text) != width:
            raise ValueError(f"{start} a {end}: {text!r} is not {width} characters")
        if end > len(self.chars):
            self.chars.extend(" " * (end - len(self.chars)))
        self.chars[start - 1:end] = list(text)
        return self

    def text(self):
        return "".join(self.chars)


def left(text, width):
    return text.ljust(width)[:width]


# --- ERP layout: 376 characters, 447 with the slaughter data ---------------------------------

def erp_line(caixa, produto, seq=1, serie="001", documento="000000123", producao="01032024",
             validade="01062024", etiqueta="01062024", liquido="024000", tara_interna="000100",
             tara_externa="001000", mercado="MI", bruto="025100", pecas="002000", sif="1234",
             pallet=None, abate=None, length=None):
    r = Line(447 if abate else 376)
    r.put(1, 3, "001").put(4, 6, serie).put(7, 15, documento).put(16, 18, "001")
    r.put(19, 24, f"{seq:06d}").put(25, 36, "0" * 12).put(37, 48, left(produto, 12))
    r.put(49, 52, "0   ").put(53, 60, producao).put(61, 68, validade).put(69, 76, etiqueta)
    r.put(85, 90, liquido).put(91, 96, tara_interna).put(97, 102, tara_externa).put(103, 103, "B")
    r.put(131, 140, left("*", 10)).put(141, 143, "001").put(144, 146, "001")
    r.put(147, 149, left(mercado, 3)).put(150, 155, bruto).put(156, 158, "TMV")
    r.put(159, 164, "144809").put(171, 173, "TMV").put(175, 180, pecas)
    r.put(182, 206, left(caixa, 25))
    r.put(207, 246, left("789" + caixa.strip() + produto.strip(), 40))
    r.put(247, 260, left(caixa.strip(), 14)).put(261, 320, left("FRIGORIFICO BOM CORTE - UNIDADE 1", 60))
    r.put(321, 328, producao).put(329, 332, sif)
    p = pallet or ("0" * 20, "000000", "000000", "000000", "000000")
    r.put(333, 352, p[0]).put(353, 358, p[1]).put(359, 364, p[2]).put(365, 370, p[3]).put(371, 376, p[4])
    if abate:
        r.put(377, 377, abate.get("banda", "1")).put(378, 381, abate.get("sequencia", "0001"))
        r.put(382, 389, abate.get("data", "28022024")).put(390, 398, abate.get("especie", "000000001"))
        r.put(399, 399, abate.get("sexo", "M")).put(400, 408, abate.get("idade", "000000002"))
        r.put(409, 424, abate.get("dia", "1234567890123456")).put(425, 433, abate.get("registro", "000000321"))
        r.put(434, 447, abate.get("cnpj", "11222333000181"))
    text = r.text()
    if length is not None:
        text = text[:length] if length <= len(text) else text + "9" * (length - len(text))
    return text


# --- CSV layout ------------------------------------------------------------------------------

def csv_line(caixa, produto, producao="01032024", validade="01062024", liquido="21,358",
             tara_interna="0,100", tara_externa="0,542", bruto="22,000", pecas="2,000", sif="1234"):
    return ";".join([caixa, produto, producao, validade, liquido, tara_interna, tara_externa,
                     bruto, pecas, sif])


# --- 218-position layout ---------------------------------------------------------------------

def txt218_line(caixa, produto, liquido="21358", bruto="22000", producao="02032024",
                validade="02062024", descricao="CARNE BOVINA DIANTEIRO CONGELADA", length=218):
    r = Line(218)
    r.put(1, 4, "0001").put(5, 14, caixa).put(19, 39, ("7891234" + caixa + "0000")[:21])
    r.put(48, 52, left(produto, 5)).put(103, 142, left(descricao, 40))
    r.put(158, 162, liquido).put(163, 167, "00000").put(168, 172, bruto)
    r.put(173, 180, producao).put(181, 188, validade).put(189, 218, "0" * 30)
    text = r.text()
    return text[:length] if length <= len(text) else text + "0" * (length - len(text))


# --- 251-position layout ---------------------------------------------------------------------

def txt251_line(caixa, produto, serie="001", documento="000789", producao="04032024",
                validade="04062024", liquido="024000", tara_embalagem="000100", tara_caixa="001000",
                quantidade="012", tail=""):
    r = Line(251)
    r.put(1, 3, "001").put(4, 6, serie).put(7, 12, documento).put(13, 33, "0" * 21)
    r.put(34, 45, left(produto, 12)).put(46, 49, "0001").put(50, 57, producao)
    r.put(58, 65, validade).put(66, 81, "0" * 16).put(82, 87, liquido)
    r.put(88, 93, tara_embalagem).put(94, 99, tara_caixa).put(100, 137, left("COOPERATIVA CARNES DO SUL", 38))
    r.put(138, 140, quantidade).put(141, 178, "0" * 38).put(179, 203, caixa)
    r.put(204, 251, "0" * 48)
    return r.text() + tail


def box25(number):
    return number.rjust(25, "0")


# --- The files -------------------------------------------------------------------------------

def product_missing(code, line):
    return PRODUCT_MISSING.format(code=code, line=line)


def already_imported(box):
    return ALREADY_IMPORTED.format(box=box, file=IMPORTED_FILE)


def samples():
    """(file name, lines, structure entries, content entries, note) per sample file.
    Entries are (line, position, content, message), in the order a reader finds them."""
    files = []

    # ERP layout, valid.
    files.append(("erp_376_valido.txt", [
        erp_line("9100000001", "100100100001", seq=1),
        erp_line("9100000002", "100100100002", seq=2, etiqueta="00000000", mercado="CHN"),
        erp_line("9100000003", "100100100003", seq=3, etiqueta="31122024", serie="000"),
        erp_line("9100000004", "100100100001", seq=4, liquido="023500", bruto="024600"),
    ], [], [], "376 characters, no pallet; label date 00000000 on line 2, series 000 on line 3"))
    files.append(("erp_376_pallet_valido.txt", [
        erp_line("9200000001", "100100100001", seq=1,
                 pallet=("00000000000000000007", "000150", "000050", "000020", "000000")),
        erp_line("9200000002", "100100100002", seq=2,
                 pallet=("00000000000000000007", "000150", "000050", "000020", "000000")),
        erp_line("9200000003", "100100100003", seq=3),
    ], [], [], "pallet 7 on lines 1 and 2 (tares 150, 50, 20, corner-guard tare absent); line 3 off pallet"))
    files.append(("erp_447_valido.txt", [
        erp_line("9300000001", "100100100001", seq=1, abate={"banda": "1", "sequencia": "0001"}),
        erp_line("9300000002", "100100100002", seq=2, abate={"banda": "2", "sequencia": "0001", "sexo": "F"}),
        erp_line("9300000003", "100100100003", seq=3, abate={"banda": "1", "sequencia": "0002",
                                                             "especie": "000000002"}),
    ], [], [], "447 characters with slaughter data of supplier 101 (CNPJ 11222333000181); species 2 on line 3"))

    # ERP layout, inconsistent.
    base = dict(produto="100100100001")
    erp_bad = [
        erp_line("9100000010", length=150, **base),
        erp_line("9100000011", abate={}, length=450, **base),
        erp_line("9000000001", seq=3, **base),
        erp_line("9100000012", "SUL000000001", seq=4),
        erp_line("9100000013", seq=5, producao="00000000", liquido="000000", pecas="000000",
                 validade="00000000", documento="000000000", serie="   ", tara_interna="000000",
                 tara_externa="000000", bruto="000000", **base),
        erp_line("9100000014", seq=6, tara_interna="000000", tara_externa="000000",
                 liquido=" 25000", bruto="025000", **base),
        erp_line("9100000015", seq=7, abate={"banda": "0", "sequencia": "0000", "data": "00000000",
                                             "especie": "000000000", "sexo": " ",
                                             "idade": "000000000", "dia": "0" * 16,
                                             "registro": "000000000", "cnpj": "0" * 14}, **base),
        erp_line("9100000016", seq=8, abate={"cnpj": "07452569000137", "especie": "000000001",
                                             "idade": "000000002"}, **base),
        erp_line("9100000017", seq=9, abate={"especie": "000000003", "idade": "000000002"}, **base),
    ]
    files.append(("erp_inconsistente.txt", erp_bad, [
        (1, "1 a 206", "", MIN_LENGTH),
        (2, "1 a 447", "", "Não possui a quantidade máxima de caracteres permitidos."),
    ], [
        (1, "182 a 206", "", "Número da Caixa não informado"),
        (1, "175 a 180", "", "Quantidade não informada ou deve ser maior do que ZERO"),
        (3, "182 a 206", "9000000001", already_imported("9000000001")),
        (4, "37 a 48", "SUL000000001", product_missing("SUL000000001", 4)),
        (5, "53 a 60", "00000000", "Data Produção não informado"),
        (5, "85 a 90", "000000", "Peso Líquido não informado"),
        (5, "175 a 180", "000000", "Quantidade não informada ou deve ser maior do que ZERO"),
        (5, "61 a 68", "00000000", "Data Validade não informada"),
        (5, "7 a 15", "000000000", "Número Documento não informado"),
        (5, "4 a 6", "", "Série Nota não informado"),
        (6, "91 a 96 e 97 a 102", "000000e000000", "Soma de Tara Embalagem com Tara Total ficando zerada"),
        (7, "377 a 377", "0", "Banda não informada"),
        (7, "378 a 381", "0000", "Sequência de Abate não informada"),
        (7, "382 a 389", "00000000", "Data de Abate não informada"),
        (7, "390 a 398", "000000000", "Id Espécie Animal não informado"),
        (7, "399 a 399", "", "Sexo não informado"),
        (7, "400 a 408", "000000000", "Idade do Animal não informada"),
        (7, "409 a 424", "0" * 16, "D.I.A. do Animal não informado"),
        (7, "425 a 433", "000000000", "ID Registro Abate não informado"),
        (7, "434 a 447", "0" * 14, "CNPJ do Fornecedor não informado"),
        (7, "434 a 447", "0" * 14, "Fornecedor não localizado" + INTEGRATION),
        (7, "390 a 398", "000000000", "Espécie não parametrizada" + INTEGRATION),
        (7, "400 a 408", "000000000", "Idade  não parametrizada" + INTEGRATION),
        (8, "434 a 447", "07452569000137", "Fornecedor não localizado" + INTEGRATION),
        (8, "390 a 398", "000000001", "Espécie não parametrizada" + INTEGRATION),
        (8, "400 a 408", "000000002", "Idade  não parametrizada" + INTEGRATION),
        (9, "390 a 398", "000000003", "Espécie não parametrizada" + INTEGRATION),
    ], "short and long lines, a box already imported, a product of another supplier, missing "
       "fields, zero tares, missing slaughter data, supplier 103 not integrated, species 3 unknown"))

    # CSV layout.
    files.append(("csv_valido.txt", [
        csv_line("9400000001", "7001"),
        csv_line("9400000002", "7002", liquido="18,250", tara_interna="0,150", tara_externa="0,600",
                 bruto="19,000", pecas="1,000"),
        csv_line("9400000003", "100100100001", bruto="0"),
    ], [], [], "decimal comma; gross weight 0 on line 3 is not missing and is stored as 0"))
    files.append(("csv_inconsistente.txt", [
        ";".join(csv_line("9400000010", "7001").split(";")[:6]),
        csv_line("9400000011", "7001") + ";",
        csv_line("9000000001", "7001"),
        csv_line("9400000012", ""),
        csv_line("9400000013", "21801"),
        csv_line("0000000000", "7002", producao="00000000", validade="", liquido="000000",
                 bruto="000000", pecas="000000"),
    ], [
        (1, "Padrão", "", " Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (9) "),
        (2, "Padrão", "", " Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (9) "),
    ], [
        (3, "Número Caixa", "9000000001", already_imported("9000000001")),
        (4, "Cód. Produto", "", "Código do Produto não informado"),
        (5, "Cód. Produto", "21801", product_missing("21801", 5)),
        (6, "Número Caixa", "0000000000", "Número da Caixa não informado"),
        (6, "Data Produção", "00000000", "Data Produção não informado"),
        (6, "Data Validade", "", "Data Validade não informada"),
        (6, "Peso Líquido", "000000", "Peso Líquido não informado"),
        (6, "Peso Bruto", "000000", "Peso Bruto não informado"),
        (6, "Quantidade Peças", "000000", "Quantidade não informada ou deve ser maior do que ZERO"),
    ], "five and ten separators, a box already imported, empty and foreign product codes, "
       "missing fields"))
    line2 = "CAIXA 9400000020 PRODUTO 7001"
    files.append(("csv_sem_delimitador.txt", [
        csv_line("9400000021", "7001"),
        line2,
    ], [
        (2, "Padrão", "", ' Layout fora do Padrão. Náo encontrado Delimitador ";" '),
    ], [
        (2, "Cód. Produto", line2, product_missing(line2, 2)),
    ], "line 2 has no separator: every field is the whole line, so the tare sum cannot be read "
       "and the reader stops with a conversion error after these entries"))

    # 218-position layout.
    files.append(("txt218_valido.txt", [
        txt218_line("9500000001", "21801"),
        txt218_line("9500000002", "21802", liquido="19800", bruto="20500",
                    descricao="PICANHA BOVINA RESFRIADA"),
        txt218_line("9500000003", "21803", liquido="24000", bruto="24000",
                    descricao="COSTELA BOVINA CONGELADA", length=300),
    ], [], [], "net 21358 and gross 22000 on line 1 (tare 0.642); equal weights and 300 characters on line 3"))
    files.append(("txt218_inconsistente.txt", [
        txt218_line("9500000010", "21801", length=217),
        txt218_line("9000000001", "21801"),
        txt218_line("0000000000", "00000", producao="00000000", validade="00000000"),
        txt218_line("9500000011", "99999"),
        txt218_line("9500000012", "21801", liquido="22000", bruto="21358"),
        txt218_line("9500000013", "21801", liquido="00000", bruto="22000"),
        txt218_line("9500000014", "21801", liquido="21358", bruto="00000"),
    ], [
        (1, "1 a 218", "", MIN_LENGTH),
    ], [
        (2, "5 a 14", "9000000001", already_imported("9000000001")),
        (3, "5 a 14", "0000000000", "Código de Barras (Número da Caixa) não informado"),
        (3, "173 a 180", "00000000", "Data de Fabricação (Produção) não informada"),
        (3, "48 a 52", "00000", "Código do Produto não informado"),
        (3, "181 a 188", "00000000", "Data Validade não informada"),
        (4, "48 a 52", "99999", product_missing("99999", 4)),
        (5, "158 a 162 e 168 a 172", "21358", "Peso Liquido maior que o Peso Bruto"),
        (6, "158 a 162", "00000", "Peso Líquido não informado"),
        (7, "168 a 172", "00000", "Peso Bruto não informado"),
        (7, "158 a 162 e 168 a 172", "00000", "Peso Liquido maior que o Peso Bruto"),
    ], "217 characters, a box already imported, missing fields, unknown product, net above gross"))

    # 251-position layout.
    files.append(("txt251_valido.txt", [
        txt251_line(box25("9600000001"), "SUL000000001"),
        txt251_line(box25("9600000002"), "SUL000000002", tail="  "),
        txt251_line(box25("1234"), "SUL000000003", quantidade="001"),
    ], [], [], "box numbers zero-filled to 25 digits (line 3 is stored as 1234); two trailing blanks on line 2"))
    files.append(("txt251_inconsistente.txt", [
        txt251_line(box25("9600000010"), "SUL000000001")[:250] + " ",
        txt251_line(box25("9600000011"), "SUL000000001") + "0",
        txt251_line(box25("9000000001"), "SUL000000001"),
        txt251_line(" " * 25, "", serie="   ", documento="000000", producao="00000000",
                    validade="00000000", liquido="000000", tara_embalagem="000000",
                    tara_caixa="000000", quantidade="000"),
        txt251_line(box25("9600000012"), "SUL000000009"),
    ], [
        (1, "1 a 251", "", MIN_LENGTH),
        (2, "1 a 251", "", "Excedeu a quantidade máxima de caracteres permitidos."),
    ], [
        (3, "179 a 203", box25("9000000001"), already_imported(box25("9000000001"))),
        (4, "179 a 203", "", "Número da Caixa não informado"),
        (4, "50 a 57", "00000000", "Data Produção não informado"),
        (4, "34 a 45", "", "Código do Produto não informado"),
        (4, "82 a 87", "000000", "Peso Líquido não informado"),
        (4, "138 a 140", "000", "Quantidade não informada ou deve ser maior do que ZERO"),
        (4, "58 a 65", "00000000", "Data Validade não informada"),
        (4, "7 a 12", "000000", "Número Documento não informado"),
        (4, "4 a 6", "", "Série Nota não informado"),
        (4, "88 a 93 e 94 a 99", "000000e000000", "Soma de Tara Embalagem com Tara Total ficando zerada"),
        (5, "34 a 45", "SUL000000009", product_missing("SUL000000009", 5)),
    ], "a trailing blank (250 significant characters), 252 characters, a box already imported, "
       "missing fields with zero tares, unknown product"))
    return files


def demo_files():
    """The two files stored in the demo batches 1 (ERP layout) and 2 (218 positions)."""
    batch1 = [
        erp_line("9000000001", "100100100001", seq=1),
        erp_line("9000000003", "100100100002", seq=2, liquido="024500", bruto="025600"),
        erp_line("9000000004", "100100100003", seq=3, liquido="019800", bruto="020900"),
        erp_line("9000000005", "100100100001", seq=4, liquido="023900", bruto="025000"),
    ]
    batch2 = [txt218_line("9000000002", "21801")]
    return batch1, batch2


def write(name, lines):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1252"))


def main():
    if "--demo-files" in sys.argv:
        for lines in demo_files():
            print("~".join(lines) + "~")
        return
    for name, lines, structure, content, _note in samples():
        write(name, lines)
        path = os.path.join(HERE, os.path.splitext(name)[0] + ".esperado.tsv")
        if structure or content:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write("LINHA\tPOSICAO\tCONTEUDO\tERRO\n")
                for entry in structure + content:
                    f.write("\t".join(str(v) for v in entry) + "\n")
        elif os.path.exists(path):
            os.remove(path)


if __name__ == "__main__":
    main()
