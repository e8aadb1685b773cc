"""Loopback stand-in of bank 341's Pix API for the client's tests.

Two HTTPS ports: one that requires a client certificate signed by the test authority (the
production API) and one where it is optional (token, certificate requests, sandbox), whose
handler still asks for it where the bank does. Every request is appended to a JSON-lines
record so that the tests can see what went over the wire.
"""

import gzip
import json
import os
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import uuid
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

PASTA, REGISTRO = sys.argv[1], sys.argv[2]
SEGREDO = "segredo-correto"
trava = threading.Lock()
tokens = set()
TXID_PAGO = "PAGO0000000000000000000000000001"
cobrancas = {"cob/" + TXID_PAGO: {
    "txid": TXID_PAGO, "status": "CONCLUIDA", "revisao": 0, "valor": {"original": "150.00"},
    "loc": {"id": 9001, "location": "pix.exemplo.com.br/qr/v2/loc-9001", "tipoCob": "cob"},
    "pix": [{"endToEndId": "E34112345202612151300abcdef12345", "txid": TXID_PAGO,
             "valor": "150.00", "horario": "2026-12-15T13:00:00.000Z"}]}}
contador = {"loc": 0}

PROD = "/pix_recebimentos/v2"
SANDBOX = "/sandboxapi/pix_recebimentos_ext_v2/v2"


def problema(status, titulo, detalhe):
    return status, {"type": "https://pix.bcb.gov.br/api/v2/error/" + titulo.replace(" ", ""),
                    "title": titulo, "status": status, "detail": detalhe}


class Tratador(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.tratar()

    do_POST = do_PUT = do_PATCH = do_DELETE = do_GET

    def tratar(self):
        tamanho = int(self.headers.get("Content-Length") or 0)
        corpo = self.rfile.read(tamanho).decode("utf-8") if tamanho else ""
        url = urllib.parse.urlsplit(self.path)
        com_certificado = bool(self.connection.getpeercert())
        with trava:
            with open(REGISTRO, "a", encoding="utf-8") as f:
                f.write(json.dumps({"metodo": self.command, "caminho": url.path,
                                    "consulta": url.query,
                                    "cabecalhos": {k.lower(): v for k, v in self.headers.items()},
                                    "corpo": corpo, "certificado": com_certificado}) + "\n")
        resposta = self.rota(url.path, url.query, corpo, com_certificado)
        self.responder(*resposta)

    def responder(self, status, dados, cabecalhos=None, comprimir=False):
        if isinstance(dados, (dict, list)):
            bruto = json.dumps(dados).encode("utf-8")
            tipo = "application/problem+json" if status >= 400 else "application/json"
        else:
            bruto = dados.encode("utf-8")
            tipo = "text/plain"
        self.send_response(status)
        self.send_header("Content-Type", tipo)
        if comprimir:
            bruto = gzip.compress(bruto)
            self.send_header("Content-Encoding", "gzip")
        for nome, valor in (cabecalhos or {}).items():
            self.send_header(nome, valor)
        self.send_header("Content-Length", str(len(bruto)))
        self.end_headers()
        self.wfile.write(bruto)

    def portador_valido(self):
        autorizacao = self.headers.get("Authorization", "")
        return autorizacao.startswith("Bearer ") and autorizacao[7:] in tokens

    def rota(self, caminho, consulta, corpo, com_certificado):
        if caminho in ("/as/token.oauth2", "/api/jwt"):
            return self.token(caminho, corpo, com_certificado)
        if caminho.endswith("/seguranca/v1/certificado/solicitacao"):
            if not self.headers.get("Authorization", "").startswith("Bearer "):
                return problema(401, "Nao Autorizado", "token temporario ausente")
            return 200, assinar(corpo)
        if caminho.endswith("/seguranca/v1/certificado/renovacao"):
            if not self.portador_valido():
                return problema(401, "Nao Autorizado", "token invalido")
            return 200, assinar(corpo)
        for base in (PROD, SANDBOX):
            if caminho.startswith(base + "/"):
                if not self.portador_valido():
                    return problema(401, "Nao Autorizado", "token invalido ou expirado")
                return self.api(caminho[len(base):], consulta, corpo)
        return problema(404, "Nao Encontrado", "caminho desconhecido")

    def token(self, caminho, corpo, com_certificado):
        if caminho == "/as/token.oauth2" and not com_certificado:
            return problema(401, "Nao Autorizado", "certificado de cliente ausente")
        form = dict(urllib.parse.parse_qsl(corpo))
        if form.get("grant_type") != "client_credentials" or form.get("client_secret") != SEGREDO:
            return problema(401, "Nao Autorizado", "credenciais invalidas")
        token = "tok-" + uuid.uuid4().hex
        with trava:
            tokens.add(token)
        validade = -60 if form.get("client_id") == "expirado" else 300
        renovacao = "ref-" + uuid.uuid4().hex
        with trava:
            with open(REGISTRO, "a", encoding="utf-8") as f:
                f.write(json.dumps({"emitido": token, "refresh": renovacao}) + "\n")
        return 200, {"access_token": token, "token_type": "Bearer", "expires_in": validade,
                     "refresh_token": renovacao, "scope": "cob.read cob.write"}

    def api(self, recurso, consulta, corpo):
        partes = recurso.strip("/").split("/")
        host = self.headers.get("Host")
        if recurso == "/loc" and self.command == "POST":
            with trava:
                contador["loc"] += 1
                numero = contador["loc"]
            pedido = json.loads(corpo or "{}")
            return 201, {"id": numero, "location": f"pix.exemplo.com.br/qr/v2/{uuid.uuid4()}",
                         "tipoCob": pedido.get("tipoCob", ""),
                         "criacao": "2026-12-15T12:00:00.000Z"}, None, True
        if partes[0] == "loc" and len(partes) == 2 and self.command == "GET":
            ident = partes[1]
            if ident == "404":
                return problema(404, "Nao Encontrado", "Location nao encontrada")
            if ident == "revogar":
                with trava:
                    tokens.discard(self.headers.get("Authorization", "")[7:])
                return problema(401, "Nao Autorizado", "token revogado")
            if ident == "lento":
                time.sleep(5)
            if ident == "antigo":
                return 302, "", {"Location": "7; motivo=mudou"}
            if ident == "texto":
                return 500, "falha interna sem JSON"
            return 200, {"id": int(ident) if ident.isdigit() else 0,
                         "txid": TXID_PAGO if ident == "9001" else "",
                         "location": f"pix.exemplo.com.br/qr/v2/loc-{ident}", "tipoCob": "cob",
                         "criacao": "2026-12-15T12:00:00.000Z", "status": consulta}, None, True
        if recurso in ("/desvio303", "/desvio307", "/desvio301"):
            codigo = int(recurso[-3:])
            destino = "eco" if codigo == 307 else f"https://{host}{PROD}/eco"
            return codigo, "", {"Location": destino}
        if recurso == "/eco":
            return 200, {"metodo": self.command, "corpo": corpo,
                         "tipo": self.headers.get("Content-Type", "")}
        if partes[0] in ("cob", "cobv") and len(partes) == 2:
            return self.cobranca(partes[0], partes[1], corpo)
        return problema(404, "Nao Encontrado", "recurso desconhecido")

    def cobranca(self, tipo, txid, corpo):
        chave = tipo + "/" + txid
        if self.command == "PUT":
            pedido = json.loads(corpo)
            with trava:
                contador["loc"] += 1
                numero = contador["loc"]
            cob = dict(pedido, txid=txid, status="ATIVA", revisao=0,
                       loc={"id": numero, "location": f"pix.exemplo.com.br/qr/v2/cob-{numero}",
                            "tipoCob": tipo})
            if tipo == "cob":
                cob["pixCopiaECola"] = "  00020101021226COPIAECOLA" + str(numero) + "  "
            with trava:
                cobrancas[chave] = cob
            return 201, cob
        if self.command == "PATCH":
            with trava:
                if chave not in cobrancas:
                    return problema(404, "Nao Encontrado", "cobranca inexistente")
                cobrancas[chave].update(json.loads(corpo))
                return 200, cobrancas[chave]
        if self.command == "GET":
            with trava:
                cob = cobrancas.get(chave)
            if cob is None:
                return problema(404, "Nao Encontrado", "cobranca inexistente")
            return 200, cob
        return problema(405, "Metodo Nao Permitido", self.command)


def assinar(csr):
    """Signs a request with the test authority, as the bank answers a certificate request."""
    with tempfile.TemporaryDirectory() as pasta:
        entrada = os.path.join(pasta, "pedido.csr")
        saida = os.path.join(pasta, "emitido.pem")
        with open(entrada, "w", encoding="ascii") as f:
            f.write(csr)
        subprocess.run(["openssl", "x509", "-req", "-in", entrada, "-CA",
                        os.path.join(PASTA, "ca.pem"), "-CAkey", os.path.join(PASTA, "ca.key"),
                        "-CAcreateserial", "-days", "1", "-out", saida],
                       check=True, capture_output=True)
        with open(saida, encoding="ascii") as f:
            return f.read()


def servidor(modo):
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.load_cert_chain(os.path.join(PASTA, "servidor.pem"),
                             os.path.join(PASTA, "servidor.key"))
    contexto.load_verify_locations(os.path.join(PASTA, "ca.pem"))
    contexto.verify_mode = modo
    httpd = ThreadingHTTPServer(("127.0.0.1", 0), Tratador)
    httpd.daemon_threads = True
    httpd.socket = contexto.wrap_socket(httpd.socket, server_side=True)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    return httpd.server_address[1]


if __name__ == "__main__":
    exigente = servidor(ssl.CERT_REQUIRED)
    opcional = servidor(ssl.CERT_OPTIONAL)
    print(f"PORTAS {exigente} {opcional}", flush=True)
    sys.stdin.read()
