"""Prints the request envelope that zeep builds for one operation of a WSDL.

usage: pedido_zeep.py WSDL OPERACAO JSON
JSON holds the operation's arguments by name; {"$nil": true} stands for xsi:nil and
{"$base64": "..."} for bytes.
"""
import base64
import json
import sys

from lxml import etree
from zeep import Client, Settings, xsd


def valor(v):
    if isinstance(v, dict):
        if v.get('$nil'):
            return xsd.Nil
        if '$base64' in v:
            return base64.b64decode(v['$base64'])
        return {k: valor(x) for k, x in v.items()}
    if isinstance(v, list):
        return [valor(x) for x in v]
    return v


def main():
    wsdl, operacao, argumentos = sys.argv[1], sys.argv[2], json.loads(sys.argv[3])
    cliente = Client(wsdl, settings=Settings(strict=True))
    mensagem = cliente.create_message(cliente.service, operacao,
                                      **{k: valor(v) for k, v in argumentos.items()})
    sys.stdout.write(etree.tostring(mensagem, encoding='unicode'))


main()
