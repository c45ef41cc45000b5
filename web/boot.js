// SPDX-License-Identifier: MIT
// Runs before the program, in the single file and in the site alike. Until the program has
// built its form, the page shows a line saying that it is loading; when the program cannot
// start, this says why and what to do instead, so that a teacher never meets a blank page.
// In the site it also tells the program where its files are and registers the service worker.
(function() {
  var script = document.currentScript;
  var build = script && script.getAttribute('data-build');

  // What can stop the lesson, the most telling first: a later, vaguer report (the abort that
  // follows a blocked compilation) does not replace an earlier, clearer one.
  var PROBLEMS = {
    policy: {
      rank: 3,
      text: 'サーバーのセキュリティ設定（Content-Security-Policy）が授業のプログラムを' +
            '止めているため、授業を始められません。',
      help: 'サーバーの管理者に、このページに送るヘッダーの script-src に ' +
            '\'self\' と \'wasm-unsafe-eval\' を加えてもらってください。',
    },
    nowasm: {
      rank: 2,
      text: 'このブラウザーでは WebAssembly が使えないため、授業を始められません。',
      help: 'ブラウザーの設定や端末の管理設定で JavaScript の最適化（WebAssembly）が' +
            '止められていないか確かめるか、別のブラウザーで開いてください。',
    },
    error: {
      rank: 1,
      text: '授業のプログラムを読み込めませんでした。',
      help: 'ページを読み込み直してください。直らないときは、別のブラウザーで開くか、' +
            'サーバーの管理者に相談してください。',
    },
  };
  var shown = null;

  // The status line stands until the program replaces the page's content with its form.
  function say(kind, detail) {
    // Some engines report a blocked compilation only as an error that names the policy.
    if (/Content.Security.Policy|wasm-unsafe-eval/i.test(detail || '')) kind = 'policy';
    var status = document.getElementById('status');
    var problem = PROBLEMS[kind];
    if (!status || (shown && shown.rank >= problem.rank)) return;
    shown = problem;
    status.textContent = '';
    status.className = 'problem';
    status.setAttribute('data-problem', kind);
    [problem.text, problem.help, detail].forEach(function(text, i) {
      if (!text) return;
      var line = document.createElement('p');
      if (i === 2) line.className = 'detail';
      line.textContent = text;
      status.appendChild(line);
    });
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
  // Capturing, to hear of scripts that fail to load as well as of errors they throw.
  window.addEventListener('error', function(e) {
    var target = e.target;
    if (target && target.tagName === 'SCRIPT') say('error', target.src);
    else say('error', e.message);
  }, true);
  window.addEventListener('unhandledrejection', function(e) {
    say('error', String(e.reason));
  });

  var Module = window.Module = window.Module || {};
  Module.onAbort = function(what) {
    say(typeof WebAssembly === 'object' ? 'error' : 'nowasm', String(what));
  };

  if (!build) return;
  // The site: every file of one build is asked for with the build's name, so that a page of a
  // new build never mixes with files of an old one in a cache.
  Module.locateFile = function(path, prefix) {
    return prefix + path + '?v=' + build;
  };
  var pictures = window.CatchupPictures = {};
  (script.getAttribute('data-pictures') || '').split(' ').forEach(function(name) {
    if (name) pictures[name] = name + '.svg?v=' + build;
  });
  var worker = script.getAttribute('data-worker');
  if (worker && 'serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    window.addEventListener('load', function() {
      navigator.serviceWorker.register(worker).catch(function() {});
    });
  }
})();
