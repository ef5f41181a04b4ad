"""A real web server on loopback, which can misbehave on request."""

import http.server
import threading

from harness import PATIENCE, SystemTest

NO_PROXY = {"no_proxy": "*"}


class Site(http.server.BaseHTTPRequestHandler):
    """Serves `server.files`. The first folder of the path says how."""

    def do_GET(self):
        self.server.requests.append(self.path)
        _, manner, name = self.path.split("/", 2)
        body = self.server.files.get(name)
        redirections = {"hop3": "/hop2/", "hop2": "/hop1/", "hop1": "/plain/", "local": "file:///"}
        if manner in redirections:
            self.send_response(302)
            self.send_header("Location", redirections[manner] + name)
            self.end_headers()
        elif manner == "missing" or body is None:
            self.send_error(404)
        else:
            self.send_response(200)
            self.send_header("Content-Length", len(body))
            self.end_headers()
            self.send_body(body, manner)

    def send_body(self, body, manner):
        try:
            self.wfile.write(body[:len(body) // 2])
            if manner == "stalled":
                self.server.go_on.wait(PATIENCE)
            if manner != "cut":
                self.wfile.write(body[len(body) // 2:])
        except ConnectionError:
            pass  # the client has given up

    def log_message(self, *arguments):
        pass


class WebTest(SystemTest):
    def start_site(self, files):
        site = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Site)
        site.files, site.requests, site.go_on = files, [], threading.Event()
        site.url = f"http://127.0.0.1:{site.server_port}"
        threading.Thread(target=site.serve_forever, args=(0.05,), daemon=True).start()
        for step in (site.server_close, site.shutdown, site.go_on.set):
            self.addCleanup(step)
        return site
