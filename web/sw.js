// SPDX-License-Identifier: MIT
// The site's service worker. It keeps every file of its build in a cache named after the
// build, so that the lesson opens and runs with no network once it has been visited. The page
// itself is asked of the server first: when the server has a new build, that visit shows it
// (the new page asks for the new build's files by their new names, which no old cache holds),
// and the new build's worker replaces this one and its cache. With no server, the page and
// its files come from the cache.
var BUILD = '@BUILD@';
var FILES = @FILES@;
// Named after the site's place too, so that two copies of the site on one server keep their
// caches apart.
var PREFIX = 'catchup ' + self.registration.scope + ' ';
var CACHE = PREFIX + BUILD;
// A server that does not answer within this time counts as gone: the page opens from the cache.
var PATIENCE_MS = 4000;

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    // A file named with the build is that build's whatever copy the browser holds, so the
    // copy the page has just loaded will do; the others are asked of the server again.
    return cache.addAll(FILES.map(function(url) {
      return new Request(url, {cache: url.indexOf('?v=' + BUILD) > 0 ? 'default' : 'no-cache'});
    }));
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(keys) {
    return Promise.all(keys.filter(function(key) {
      return key.indexOf(PREFIX) === 0 && key !== CACHE;
    }).map(function(key) { return caches.delete(key); }));
  }).then(function() { return self.clients.claim(); }));
});

function fromCache(request) {
  return caches.open(CACHE).then(function(cache) { return cache.match(request); });
}

function page(request) {
  var fallback = function() { return fromCache('index.html'); };
  return new Promise(function(resolve) {
    var timer = setTimeout(function() { resolve(fallback()); }, PATIENCE_MS);
    // Asked of the server even when the browser's own cache holds a copy it thinks fresh.
    fetch(request.url, {cache: 'no-cache', credentials: 'same-origin'}).then(function(response) {
      clearTimeout(timer);
      resolve(response);
    }, function() {
      clearTimeout(timer);
      resolve(fallback());
    });
  }).then(function(response) { return response || fetch(request); });
}

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  event.respondWith(fromCache(request).then(function(hit) { return hit || fetch(request); }));
});
