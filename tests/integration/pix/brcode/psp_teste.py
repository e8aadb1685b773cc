"""A loopback stand-in for the bank's Pix API in production: HTTPS that requires a client
certificate signed by the test's authority, the client-credentials token and the /loc and
/cob resources. Prints its port on the first line of stdout, then serves until killed.

Usage: psp_teste.py CERTIFICADO CHAVE AUTORIDADE CLIENT_ID CLIENT_SECRET
"""

import json
import ssl
import sys
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

BASE = "/pix_recebimentos/v2"
TOKEN = "token-de-teste-123"

certificado, chave, autoridade, client_id, client_secret = sys.argv[1:6]
locations = {}
cobrancas = {}


class Psp(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def responde(self, status, corpo):
        dados = json.dumps(corpo).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(dados)))
        self.end_headers()
        self.wfile.write(dados)

    def problema(self, status, titulo, detalhe):
        self.responde(status, {"type": "https://pix.bcb.gov.br/api/v2/error/" + titulo,
                               "title": titulo, "status": status, "detail": detalhe})

    def corpo(self):
        tamanho = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(tamanho)

    def autorizado(self):
        if self.headers.get("Authorization") != "Bearer " + TOKEN:
            self.problema(401, "NaoAutorizado", "token ausente ou inválido")
            return False
        return True

    def do_POST(self):
        if self.path == "/as/token.oauth2":
            campos = urllib.parse.parse_qs(self.corpo().decode())
            if (campos.get("grant_type") != ["client_credentials"]
                    or campos.get("client_id") != [client_id]
                    or campos.get("client_secret") != [client_secret]):
                self.problema(400, "CredenciaisInvalidas", "client_id ou client_secret")
                return
            self.responde(200, {"access_token": TOKEN, "token_type": "Bearer",
                                "expires_in": 300})
            return
        if self.path == BASE + "/loc" and self.autorizado():
            pedido = json.loads(self.corpo() or b"{}")
            ident = len(locations) + 7
            loc = {"id": ident, "location": "pix.exemplo.test/qr/v2/%d" % ident,
                   "tipoCob": pedido.get("tipoCob", "cob"),
                   "criacao": "2026-12-15T12:00:00.000Z"}
            locations[ident] = loc
            self.responde(201, loc)

    def do_GET(self):
        if not self.autorizado():
            return
        partes = self.path[len(BASE):].split("/")
        if self.path.startswith(BASE + "/loc/") and partes[2].isdigit() \
                and int(partes[2]) in locations:
            self.responde(200, locations[int(partes[2])])
        elif self.path.startswith(BASE + "/cob/") and partes[2] in cobrancas:
            self.responde(200, cobrancas[partes[2]])
        else:
            self.problema(404, "NaoEncontrado", "recurso " + self.path + " não existe")

    def do_PUT(self):
        if not self.autorizado():
            return
        txid = self.path[len(BASE + "/cob/"):]
        pedido = json.loads(self.corpo())
        if not self.path.startswith(BASE + "/cob/") or "chave" not in pedido:
            self.problema(400, "CobOperacaoInvalida", "a cobrança não respeita o schema")
            return
        cob = dict(pedido, txid=txid, status="ATIVA", revisao=0,
                   location="pix.exemplo.test/qr/v2/cob/" + txid)
        cobrancas[txid] = cob
        self.responde(201, cob)


contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
contexto.load_cert_chain(certificado, chave)
contexto.load_verify_locations(autoridade)
contexto.verify_mode = ssl.CERT_REQUIRED
servidor = ThreadingHTTPServer(("127.0.0.1", 0), Psp)
servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
print(servidor.server_address[1], flush=True)
servidor.serve_forever()
