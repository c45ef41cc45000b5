// SPDX-License-Identifier: MIT
// Runs before the program, in the single file and in the site alike. Until the program has
// built its form, the page shows a line saying that it is loading; when the program cannot
// start, this says why and what to do instead, so that a teacher never meets a blank page.
// In the site it also tells the program where its files are, loads the program's WebAssembly
// checked against the page's build, and registers the service worker.
(function() {
var script = document.currentScript;
var build = script && script.getAttribute('data-build');
// A start that has not reached the title screen this long after the program arrived (or,
// at the latest, after the page opened) will not reach it.
var STALL_MS = 10000;
var LONGEST_MS = 60000;

var AGAIN = 'しばらく待ってから、このページを開き直してください。';
// What can stop the lesson, the most telling first: a later, vaguer report (the abort that
// follows a blocked compilation) does not replace an earlier, clearer one. {file} is the
// name of the file concerned. Once the program has built its form, only a file that the
// lesson lacks (file: true) is worth a message: the rest did not stop it.
var PROBLEMS = {
  policy: {
    rank: 6,
    text: 'サーバーのセキュリティ設定（Content-Security-Policy）が授業のプログラムを' +
        '止めているため、授業を始められません。',
    help: 'サーバーの管理者に、このページに送るヘッダーの script-src に ' +
        '\'self\' と \'wasm-unsafe-eval\' を加えてもらってください。',
  },
  nowasm: {
    rank: 5,
    text: 'このブラウザーでは WebAssembly が使えないため、授業を始められません。',
    help: 'ブラウザーの設定や端末の管理設定で JavaScript の最適化（WebAssembly）が' +
        '止められていないか確かめるか、別のブラウザーで開いてください。',
  },
  missing: {
    rank: 4,
    file: true,
    text: '授業のファイル（{file}）がサーバーにないため、授業を正しく始められません。',
    help: 'サーバーの管理者に、授業のフォルダーのファイルがすべてそろっているか' +
        '確かめてもらってください。',
  },
  mismatch: {
    rank: 3,
    file: true,
    text: '授業のファイル（{file}）を正しく受け取れなかったため、授業を始められません。' +
        'ファイルが途中で切れたか、このページとは別の版のものでした。' +
        'サーバーで授業を入れ替えている途中かもしれません。',
    help: AGAIN + '直らないときは、サーバーの管理者に、授業のフォルダーのファイルが' +
        'そろっているか確かめてもらってください。',
  },
  error: {
    rank: 2,
    text: '授業のプログラムを読み込めませんでした。',
    help: 'ページを読み込み直してください。直らないときは、別のブラウザーで開くか、' +
        'サーバーの管理者に相談してください。',
  },
  stalled: {
    rank: 1,
    text: '授業のプログラムが始まりません。ファイルの受け取りが止まったか、' +
        '別の版のファイルが混ざったのかもしれません。',
    help: AGAIN + '直らないときは、ブラウザーの閲覧履歴からこのサイトのデータ' +
        '（キャッシュ）を消してから開くか、サーバーの管理者に相談してください。',
  },
};
// Why the service worker could not keep the lesson on this device. The lesson itself may
// run; only visits with no network are lost.
var NOT_KEPT = 'この端末に授業を保存できなかったため、ネットワークにつながっていないときは' +
    '開けません。';
var NOTICES = {
  quota: 'ブラウザーがこのサイトに使わせる保存の容量が足りません。端末の空きを増やすか、' +
      'ほかのサイトのデータを消してから、開き直してください。',
  storage: 'ブラウザーが保存を受け付けませんでした。開き直しても直らないときは、' +
      'ブラウザーの設定でサイトのデータの保存が許されているか確かめてください。',
  missing: 'サーバーに授業のファイル（{file}）がありません。サーバーの管理者に、' +
      '授業のフォルダーのファイルがそろっているか確かめてもらってください。',
  changed: 'サーバーから受け取った授業のファイル（{file}）が、この版のものと違いました。' + AGAIN,
  network: '授業のファイル（{file}）の受け取りが途中で止まりました。' + AGAIN,
  blocked: 'ブラウザーかサーバーの設定が、保存のしくみ（Service Worker）を止めています。',
};
var shown = null;
var touched = false;  // by the user, since the page opened
var leaving = false;  // the page is about to open again
// The worker's registration, settled or not (it never fails); the page opens again only
// once it has settled, or after this long.
var registering = Promise.resolve();
var SETTLE_MS = 5000;
['pointerdown', 'keydown'].forEach(function(type) {
  window.addEventListener(type, function() {
    touched = true;
  }, true);
});

function started() {
  return !!document.getElementById('Form1');
}

function fileName(url) {
  return String(url || '').split(/[?#]/)[0].split('/').pop();
}

// The message covers the page, also when it comes after the form has been built: a lesson
// that lacks a file must not look usable. It is styled here too, for when the page's own
// style sheet is what failed to load.
function say(kind, detail, file) {
  // Some engines report a blocked compilation only as an error that names the policy.
  if (/Content.Security.Policy|wasm-unsafe-eval/i.test(detail || '')) kind = 'policy';
  var status = document.getElementById('status');
  var problem = PROBLEMS[kind];
  if (shown && shown.rank >= problem.rank) return;
  if (!problem.file && started()) return;
  shown = problem;
  if (!status) {
    status = document.createElement('div');
    status.id = 'status';
    status.setAttribute('role', 'status');
  }
  var cover = document.getElementById('problem');
  if (!cover) {
    cover = document.createElement('div');
    cover.id = 'problem';
    var s = cover.style;
    s.position = 'fixed';
    s.top = s.left = s.right = s.bottom = '0';
    s.overflow = 'auto';
    s.zIndex = '100';
    s.background = '#404040';
    s.color = '#ffe070';
    s.fontSize = '20px';
    s.padding = '1em';
    document.body.appendChild(cover);
  }
  cover.appendChild(status);
  status.textContent = '';
  status.className = 'problem';
  status.setAttribute('data-problem', kind);
  [problem.text.replace('{file}', file || ''), problem.help, detail].forEach(function(text, i) {
    if (!text) return;
    var line = document.createElement('p');
    if (i === 2) line.className = 'detail';
    line.textContent = text;
    status.appendChild(line);
  });
}

// A file of the page's that did not load: not on the server, or not what the page asked for
// (integrity: its record of the file). The file is asked for again past the browser's HTTP
// cache, which replaces a wrong copy kept there (a server in the middle of a deploy may have
// sent another build's file under this build's name); when the fresh copy is right and the
// lesson untouched, the page opens again, once.
function failed(url, integrity) {
  if (!build) return say('error', url);
  var file = fileName(url);
  var asked = {cache: 'reload', credentials: 'same-origin'};
  fetch(url, asked)
      .then(
          function(response) {
            if (!response.ok) return say('missing', response.status + ' ' + url, file);
            if (!integrity) return say('mismatch', url, file);
            return fetch(url, {credentials: 'same-origin', integrity: integrity})
                .then(
                    function() {
                      if (!reopenOnce('file ' + file)) say('mismatch', url, file);
                    },
                    function() {
                      say('mismatch', url, file);
                    });
          },
          function() {
            say('error', url);
          });
}

// Whether this page was opened again (by itself, or by the user), not visited anew.
function reloaded() {
  var entry = performance.getEntriesByType && performance.getEntriesByType('navigation')[0];
  return entry ? entry.type === 'reload' : performance.navigation.type === 1;
}

// Opens the page again unless it has done so for this reason already since the visit
// began, or the lesson has been touched; false if it does not. The reason names no build:
// with two builds served in turn, reasons that named them would differ each time and the
// page would open again for good.
function reopenOnce(reason) {
  if (touched) return false;
  try {
    var key = 'catchup-opened ' + location.pathname;
    var tried = reloaded() ? JSON.parse(sessionStorage.getItem(key) || '[]') : [];
    if (tried.indexOf(reason) >= 0) return false;
    tried.push(reason);
    sessionStorage.setItem(key, JSON.stringify(tried));
  } catch (e) {
    return false;  // no way to tell a second time from the first
  }
  leaving = true;
  // WebKit keeps a worker for good as installing, never installed, and every later
  // registration of the place waiting behind it, when the page that registered it goes
  // away after the worker's script has run but before register() has settled: the page
  // waits for that first (a registration stuck behind such a worker never settles).
  var late = new Promise(function(resolve) {
    setTimeout(resolve, SETTLE_MS);
  });
  Promise.race([registering, late]).then(function() {
    setTimeout(function() {
      location.reload();
    });
  });
  return true;
}

// A line below the lesson that does not stop it, with a button that closes it.
function notice(reason, file) {
  if (document.getElementById('notice') || !NOTICES[reason]) return;
  var box = document.createElement('div');
  box.id = 'notice';
  // Above the message that covers the page, also without the style sheet.
  box.style.position = 'fixed';
  box.style.left = box.style.right = box.style.bottom = '0';
  box.style.zIndex = '101';
  box.style.background = '#202020';
  box.style.color = '#ffe070';
  box.setAttribute('role', 'status');
  box.setAttribute('data-notice', reason);
  var line = document.createElement('p');
  line.textContent = NOT_KEPT + NOTICES[reason].replace('{file}', file || '');
  var close = document.createElement('button');
  close.type = 'button';
  close.textContent = '閉じる';
  close.addEventListener('click', function() {
    box.parentNode.removeChild(box);
  });
  box.appendChild(line);
  box.appendChild(close);
  document.body.appendChild(box);
}

// This script runs, so it reports what goes wrong: the hint for a page whose scripts never
// run at all is not needed.
var later = document.getElementById('later');
if (later) later.parentNode.removeChild(later);

if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
  say('nowasm');
}
document.addEventListener('securitypolicyviolation', function(e) {
  say('policy', e.violatedDirective + ' ' + e.blockedURI);
});
// Capturing, to hear of files that fail to load (scripts, the style sheet, pictures) as well
// as of errors that scripts throw.
window.addEventListener('error', function(e) {
  var target = e.target;
  if (target && /^(SCRIPT|IMG|LINK)$/.test(target.tagName)) {
    failed(target.src || target.href, target.getAttribute('integrity'));
  } else {
    say('error', e.message);
  }
}, true);
window.addEventListener('unhandledrejection', function(e) {
  say('error', String(e.reason));
});
// The style sheet came before this script, which the browser ran only once it was settled.
// (Chromium keeps an empty sheet for one that failed.)
var sheet = document.querySelector('link[rel="stylesheet"]');
if (sheet && !(sheet.sheet && sheet.sheet.cssRules.length)) {
  failed(sheet.href, sheet.getAttribute('integrity'));
}

// A report that came before the form and did not stop it is withdrawn.
var view = document.getElementById('view');
if (view && window.MutationObserver) {
  var built = new MutationObserver(function() {
    if (!started()) return;
    built.disconnect();
    var cover = document.getElementById('problem');
    if (cover && shown && !shown.file) {
      cover.parentNode.removeChild(cover);
      shown = null;
    }
  });
  built.observe(view, {childList: true});
}
function watch(ms) {
  setTimeout(function() {
    if (!started() && !shown) say('stalled');
  }, ms);
}
watch(LONGEST_MS);

var Module = window.Module = window.Module || {};
Module.onAbort = function(what) {
  say(typeof WebAssembly === 'object' ? 'error' : 'nowasm', String(what));
};

// A server that sends no cache headers leaves the browser free to show its old copy of the
// page on later visits without asking. So the page is asked for again at once (which also
// brings the browser's copy up to date); when the server's is newer and nobody has touched
// the lesson yet, the page opens again as the server's, once.
function checkNewer() {
  if (!/^https?:$/.test(location.protocol)) return;
  // A worker in control asks the server itself.
  if (navigator.serviceWorker && navigator.serviceWorker.controller) return;
  var mine = Date.parse(document.lastModified);
  fetch(location.href.split('#')[0], {cache: 'no-cache', credentials: 'same-origin'})
      .then(function(response) {
        var stamp = response.ok && response.headers.get('Last-Modified');
        if (stamp && Date.parse(stamp) > mine + 999) reopenOnce('newer ' + stamp);
      })
      .catch(function() {});
}
checkNewer();

if (!build) {
  window.addEventListener('load', function() {
    watch(STALL_MS);
  });
  return;
}
// The site: every file of one build is asked for with the build's name, and the program's
// WebAssembly is checked against the page's record of it, so that the page never starts
// with files of two builds.
Module.locateFile = function(path, prefix) {
  return prefix + path + '?v=' + build;
};
var wasm = script.getAttribute('data-wasm');
Module.instantiateWasm = function(imports, receive) {
  var url = Module.locateFile('catchup.wasm', '');
  var done = function(result) {
    watch(STALL_MS);
    receive(result.instance, result.module);
  };
  fetch(url, {credentials: 'same-origin', integrity: wasm})
      .then(function(response) {
        if (!response.ok) throw response;
        // Compiled while it streams in when the server names its type; else once it is in.
        if (/^application\/wasm\b/.test(response.headers.get('Content-Type') || '')) {
          return WebAssembly.instantiateStreaming(response, imports);
        }
        return response.arrayBuffer().then(function(body) {
          return WebAssembly.instantiate(body, imports);
        });
      })
      .then(done, function(e) {
        if (e instanceof Response || e instanceof TypeError)
          failed(url, wasm);
        else
          say('error', String(e));
      });
  return {};
};
var pictures = window.CatchupPictures = {};
(script.getAttribute('data-pictures') || '').split(' ').forEach(function(name) {
  if (name) pictures[name] = name + '.svg?v=' + build;
});
var worker = script.getAttribute('data-worker');
if (worker && 'serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
  navigator.serviceWorker.addEventListener('message', function(e) {
    if (e.data && e.data.catchup === 'not-kept') notice(e.data.reason, e.data.file);
  });
  navigator.serviceWorker.startMessages();
  window.addEventListener('load', function() {
    register(worker);
  });
}

// Under a policy that requires Trusted Types for scripts, the worker's address must be one:
// a policy that passes this one address and no other.
function register(url) {
  var address = url;
  try {
    if (window.trustedTypes && trustedTypes.createPolicy) {
      address = trustedTypes
                    .createPolicy('catchup-worker', {
                      createScriptURL: function(u) {
                        if (u !== url) throw new TypeError('not the lesson\'s worker: ' + u);
                        return u;
                      },
                    })
                    .createScriptURL(url);
    }
  } catch (e) {
    // A policy that names the allowed policies without this one: the plain address may
    // still pass when Trusted Types are not required.
  }
  // A worker of another build in control: the browser's copy of this build's worker is
  // brought up to date first, since a server in the middle of a deploy may have sent the
  // other build's under this one's name, and the browser asks again only with validators
  // (which two builds' workers, alike in size and maybe in date, can share).
  var controller = navigator.serviceWorker.controller;
  var fresh = controller && controller.scriptURL !== new URL(url, location.href).href ?
      fetch(url, {cache: 'reload', credentials: 'same-origin'}).catch(function() {}) :
      Promise.resolve();
  registering = fresh
                    .then(function() {
                      if (!leaving) return navigator.serviceWorker.register(address);
                    })
                    .catch(function() {
                      notice('blocked');
                    });
}
})();
