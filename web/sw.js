// SPDX-License-Identifier: MIT
// The site's service worker. It keeps every file of its build in a cache named after the
// build, so that the lesson opens and runs with no network once it has been visited. A copy is
// kept only when it is exactly the build's file (its size and SHA-256), taken from the server
// past the browser's HTTP cache unless the browser's copy is that, and a build's cache holds
// all of its files or none: a bad or half-done deploy, or a server in the middle of one, never
// leaves a broken lesson behind.
// The page itself is asked of the server first: when the server has a new build, that visit
// shows it (the new page asks for the new build's files by their new names, which no old cache
// holds, and checks them itself), and the new build's worker replaces this one and its cache.
// With no server, a server error or a server that keeps the page waiting, the page and its
// files come from the cache. Only the lesson's own addresses are answered: any other request
// in the folder goes to the server untouched.
var BUILD = '@BUILD@';
// Every file of the build: [address, size in bytes, SHA-256 in base64].
// clang-format off
var FILES = @FILES@;
// clang-format on
var SCOPE = self.registration.scope;
// Named after the site's place too, so that two copies of the site on one server keep their
// caches apart.
var PREFIX = 'catchup ' + SCOPE + ' ';
var CACHE = PREFIX + BUILD;
// A server that does not answer within this time counts as gone: the page opens from the cache.
var PATIENCE_MS = 4000;
// A server in the middle of a deploy may answer with another build's file: it is asked again.
var TRIES = 3;

var OWN = {};  // a file's whole address: its entry of FILES
FILES.forEach(function(file) {
  OWN[new URL(file[0], SCOPE).href] = file;
});
var PAGE = new URL('index.html', SCOPE).href;

// The lesson's page: the folder or its index.html, with any query (a set-up in the address).
function isLessonPage(url) {
  var path = url.origin + url.pathname;
  return path === SCOPE || path === PAGE;
}

// Why a file could not be kept; the page says so.
function Problem(reason, file) {
  this.reason = reason;  // 'missing', 'changed', 'network', 'quota' or 'storage'
  this.file = file;
}

function base64(buffer) {
  return btoa(String.fromCharCode.apply(null, new Uint8Array(buffer)));
}

function exact(file, body) {
  if (body.byteLength !== file[1]) return Promise.resolve(false);
  return crypto.subtle.digest('SHA-256', body).then(function(digest) {
    return base64(digest) === file[2];
  });
}

// The build's file, checked, as a response to keep: the browser's copy if it is the right one
// (the page has just loaded most files), else the server's, past the browser's cache.
function fetchExact(file, tries) {
  var name = file[0].split('?')[0];
  var mode = tries > TRIES ? 'default' : 'no-store';
  return fetch(new URL(file[0], SCOPE).href, {cache: mode, credentials: 'same-origin'})
      .then(
          function(response) {
            if (!response.ok)
              throw new Problem(response.status === 404 ? 'missing' : 'network', name);
            var type = response.headers.get('Content-Type');
            return response.arrayBuffer().then(function(body) {
              return exact(file, body).then(function(ok) {
                if (!ok) throw new Problem('changed', name);
                return new Response(body, {headers: type ? {'Content-Type': type} : {}});
              });
            });
          },
          function() {
            throw new Problem('network', name);
          })
      .catch(function(problem) {
        if (tries > 1) return fetchExact(file, tries - 1);
        throw problem;
      });
}

// The cache if it is there (caches.open would make an empty one).
function openCache() {
  return caches.has(CACHE).then(function(has) {
    return has ? caches.open(CACHE) : null;
  });
}

// Puts the checked copies of these files into the cache; when that fails (the storage is
// full), the cache goes: it would lack files.
function keep(files) {
  return Promise
      .all(files.map(function(file) {
        return fetchExact(file, TRIES + 1);
      }))
      .then(function(responses) {
        return caches.open(CACHE)
            .then(function(cache) {
              return Promise.all(files.map(function(file, i) {
                return cache.put(new URL(file[0], SCOPE).href, responses[i]);
              }));
            })
            .catch(function(e) {
              return caches.delete(CACHE).then(function() {
                throw new Problem(e && e.name === 'QuotaExceededError' ? 'quota' : 'storage', '');
              });
            });
      });
}

// The files the cache lacks or holds wrongly; the wrong copies are removed at once, so that
// they are never served.
function lacking() {
  return openCache().then(function(cache) {
    if (!cache) return FILES;
    return Promise
        .all(FILES.map(function(file) {
          var url = new URL(file[0], SCOPE).href;
          return cache.match(url).then(function(hit) {
            if (!hit) return file;
            return hit.arrayBuffer()
                .then(function(body) {
                  return exact(file, body);
                })
                .then(function(ok) {
                  return ok ? null : cache.delete(url).then(function() {
                    return file;
                  });
                });
          });
        }))
        .then(function(files) {
          return files.filter(Boolean);
        });
  });
}

// A visit mends the cache of a worker in control: files deleted (site data cleared, another
// program on the site) or damaged are fetched again. With no server it stays as it is.
function mend() {
  return lacking()
      .then(function(files) {
        if (files.length) return keep(files);
      })
      .catch(function() {});
}

// The whole cache, or nothing: a page that would lack a file is not opened from it.
function completeCache() {
  return openCache().then(function(cache) {
    if (!cache) return null;
    return cache.keys().then(function(keys) {
      return keys.length === FILES.length ? cache : null;
    });
  });
}

function tellPages(problem) {
  return self.clients.matchAll({includeUncontrolled: true}).then(function(clients) {
    clients.forEach(function(client) {
      client.postMessage({catchup: 'not-kept', reason: problem.reason, file: problem.file});
    });
  });
}

// The page registers its own build's worker by the build's name; a server in the middle of a
// deploy may have answered with another build's.
function ownWorker() {
  var asked = new URL(self.location.href).searchParams.get('v');
  return asked && asked !== BUILD ? Promise.reject(new Problem('changed', 'sw.js')) :
                                    Promise.resolve();
}

self.addEventListener('install', function(event) {
  event.waitUntil(ownWorker()
                      .then(function() {
                        return keep(FILES);
                      })
                      .then(
                          function() {
                            return self.skipWaiting();
                          },
                          function(problem) {
                            // The install fails, so this worker never takes over; the page says
                            // why.
                            return tellPages(problem).then(function() {
                              throw problem.reason;
                            });
                          }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys()
                      .then(function(keys) {
                        return Promise.all(keys.filter(function(key) {
                                                 return key.indexOf(PREFIX) === 0 && key !== CACHE;
                                               })
                                               .map(function(key) {
                                                 return caches.delete(key);
                                               }));
                      })
                      .then(function() {
                        return self.clients.claim();
                      }));
});

function fromCache() {
  return completeCache().then(function(cache) {
    return cache && cache.match(PAGE);
  });
}

// The server's page, unless the server is gone, fails (5xx) or keeps it waiting: then the
// cached page, if the whole lesson is cached.
function page(request) {
  // Past the HTTP cache, with no validators: two builds' pages are alike in size and may be
  // alike in date, which a server's validators (nginx's ETag) would take for the same page.
  // ('no-store' here loses WebKit's navigation to the network.)
  var control = new AbortController();
  var asked = fetch(
      request.url,
      {cache: 'reload', credentials: 'same-origin', redirect: 'manual', signal: control.signal});
  var waited = new Promise(function(resolve) {
    setTimeout(resolve, PATIENCE_MS, null);
  });
  return Promise
      .race([
        asked.catch(function() {
          return null;
        }),
        waited
      ])
      .then(function(answer) {
        if (answer && answer.status < 500) return answer;
        return fromCache().then(function(cached) {
          if (!cached) return answer || asked;
          // The late or failed answer is ended, not left open: a request this worker still holds
          // keeps a new build's worker waiting for good.
          control.abort();
          return cached;
        });
      });
}

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (request.mode === 'navigate') {
    if (!isLessonPage(url)) return;
    event.respondWith(page(request));
    event.waitUntil(mend());
    return;
  }
  // The page's own check for a new page goes to the server, as does anything not the lesson's.
  if (!OWN[url.href] || url.href === PAGE) return;
  event.respondWith(openCache()
                        .then(function(cache) {
                          return cache && cache.match(request);
                        })
                        .then(function(hit) {
                          return hit || fetch(request);
                        }));
});
