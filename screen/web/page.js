// SPDX-License-Identifier: MIT
// The page side of the browser backend: the elements that show the form's controls, the
// listeners that queue the user's input for the C++ pump, the pump's ways of being resumed, the
// scaling of the form to the view, and the end of the lesson. Nothing here runs a handler or
// knows a control's place: the C++ views say what to show.

// How the suspended program is resumed (the kinds of sleep are CatchupPage's).
var CatchupPump = {
  wake: null,          // resumes the program, while it sleeps
  inputWakes: false,   // an input ends this sleep
  byMessage: false,    // the next message ends this sleep
  inputArrived: false,
  timer: 0,
  posted: false,
  channel: null,

  sleep: function(kind, ms, wake) {
    var page = CatchupPage;
    if (kind === page.FOREVER) return;  // the program has ended: it is never resumed
    if (!this.channel) {
      this.channel = new MessageChannel();
      this.channel.port1.onmessage = this.onMessage.bind(this);
    }
    this.wake = wake;
    this.inputWakes = kind !== page.DRAW;
    this.byMessage = kind !== page.UNTIL_INPUT;
    this.inputArrived = false;
    if (kind === page.UNTIL_INPUT && ms >= 0) this.timer = setTimeout(this.resume.bind(this), ms);
    if (kind !== page.UNTIL_INPUT) this.post();
  },
  // Listeners call this after queuing an input. The program is resumed from a task of its own,
  // after the event has been dispatched, so inputs that come together are handled together.
  input: function() {
    if (this.wake && this.inputWakes) {
      this.inputArrived = true;
      this.post();
    }
  },
  post: function() {
    if (this.posted) return;
    this.posted = true;
    this.channel.port2.postMessage(0);
  },
  onMessage: function() {
    this.posted = false;
    if (this.wake && (this.byMessage || this.inputArrived)) this.resume();
  },
  resume: function() {
    clearTimeout(this.timer);
    this.timer = 0;
    var wake = this.wake;
    this.wake = null;
    if (wake && !CatchupPage.ended) wake();
  },
};

var CatchupPage = {
  // The numbers the page shares with the program, which hands them over (share) before it
  // first calls the page: the kinds of control, the kinds of input, the kinds of the pump's
  // sleep and the bits of a key's shift state. Every name in capitals is one of them.
  BUTTON: null, CHECK: null, TEXT: null, LABEL: null, LINE: null, PICTURE: null, COMBO: null,
  CLICK: null, TOGGLE: null, EDIT: null, KEY: null,
  UNTIL_INPUT: null, YIELD: null, DRAW: null, FOREVER: null,
  SHIFT_BIT: null, CONTROL_BIT: null, ALT_BIT: null,

  // Takes one shared number; false for a name the page does not declare.
  share: function(name, value) {
    if (!/^[A-Z_]+$/.test(name) || !(name in this)) return false;
    this[name] = value;
    return true;
  },
  // The shared names that have not been handed over.
  unshared: function() {
    var self = this;
    return Object.keys(this).filter(function(name) {
      return /^[A-Z_]+$/.test(name) && self[name] === null;
    });
  },

  ended: false,
  form: null,
  backdrop: null,
  elements: [],  // by the control's index in the stacking order
  width: 0,
  height: 0,
  measure: null,

  posted: 0,  // inputs queued so far

  post: function(kind, index, shift, text) {
    if (this.ended) return;
    ++this.posted;
    Module.ccall('catchup_input', null, ['number', 'number', 'number', 'string'],
                 [kind, index, shift, text]);
    CatchupPump.input();
  },

  picture: function(name) {
    return (typeof CatchupPictures !== 'undefined' && CatchupPictures[name]) || '';
  },

  font: function(px, bold) {
    if (!px) return '13px var(--faces)';
    return (bold ? 'bold ' : '') + px + 'px var(--faces)';
  },

  createForm: function(name, caption, width, height, back) {
    document.title = caption;
    var view = document.getElementById('view');
    var form = document.createElement('div');
    form.id = name;
    form.setAttribute('role', 'application');
    form.setAttribute('aria-label', caption);
    form.style.background = back;
    var backdrop = document.createElement('img');
    backdrop.className = 'backdrop';
    backdrop.alt = '';
    backdrop.draggable = false;
    form.appendChild(backdrop);
    view.textContent = '';  // the form replaces the line that said it was loading
    view.appendChild(form);
    this.form = form;
    this.backdrop = backdrop;
    this.height = height;
    this.setWidth(width);
    var self = this;
    window.addEventListener('resize', function() { self.fit(); });
    window.addEventListener('keydown', function(e) { self.keyDown(e); }, true);
    document.addEventListener('pointerdown', function(e) { self.closeLists(e.target); }, true);
  },

  // Key preview: every key pressed in the page, once per key-down, before the focused control
  // gets it. Keys that an input method is composing belong to it, not to the form.
  keyDown: function(e) {
    if (e.isComposing || e.keyCode === 229) return;
    if (e.key === 'Escape') this.closeLists(null);
    var shift = (e.shiftKey ? this.SHIFT_BIT : 0) | (e.ctrlKey ? this.CONTROL_BIT : 0) |
        (e.altKey ? this.ALT_BIT : 0);
    this.post(this.KEY, -1, shift, e.key);
  },

  setWidth: function(width) {
    this.width = width;
    this.form.style.width = width + 'px';
    this.form.style.height = this.height + 'px';
    this.fit();
  },

  // The whole form, scaled uniformly to the largest size that the view holds, centred.
  fit: function() {
    if (!this.form) return;
    var scale = Math.min(window.innerWidth / this.width, window.innerHeight / this.height);
    if (!(scale > 0)) scale = 1;
    var left = Math.max(0, (window.innerWidth - this.width * scale) / 2);
    var top = Math.max(0, (window.innerHeight - this.height * scale) / 2);
    this.form.style.transform =
        'translate(' + left + 'px,' + top + 'px) scale(' + scale + ')';
  },

  setBackdrop: function(name) {
    var url = this.picture(name);
    if (url) {
      this.backdrop.src = url;
      this.backdrop.hidden = false;
    } else {
      this.backdrop.removeAttribute('src');
      this.backdrop.hidden = true;
    }
  },

  create: function(index, kind, parentIndex, z, tab, name) {
    var el, self = this;
    switch (kind) {
      case this.BUTTON:
        el = document.createElement('button');
        el.type = 'button';
        el.className = 'button';
        el.addEventListener('click', function() { self.post(self.CLICK, index, 0, ''); });
        break;
      case this.CHECK: {
        el = document.createElement('label');
        el.className = 'check';
        var box = document.createElement('input');
        box.type = 'checkbox';
        var caption = document.createElement('span');
        el.appendChild(box);
        el.appendChild(caption);
        // The box shows the model's value: the click only asks for the toggle.
        box.addEventListener('click', function(e) {
          e.preventDefault();
          self.post(self.TOGGLE, index, 0, '');
        });
        el.field = box;
        el.caption = caption;
        break;
      }
      case this.TEXT: {
        el = document.createElement('div');
        el.className = 'text';
        var input = document.createElement('input');
        input.type = 'text';
        input.spellcheck = false;
        input.autocomplete = 'off';
        el.appendChild(input);
        this.listenForEdits(input, index);
        el.field = input;
        break;
      }
      case this.COMBO:
        el = this.createCombo(index);
        break;
      case this.LABEL:
        el = document.createElement('div');
        el.className = 'label';
        break;
      case this.LINE:
        el = document.createElement('div');
        el.className = 'line';
        el.setAttribute('aria-hidden', 'true');
        break;
      case this.PICTURE:
        el = document.createElement('div');
        el.className = 'picture';
        el.setAttribute('role', 'img');
        break;
    }
    el.id = name;
    el.style.zIndex = z;
    var focusable = el.field || el;
    if (tab > 0) focusable.tabIndex = tab;
    else if (kind === this.BUTTON) focusable.tabIndex = -1;
    var parent = parentIndex >= 0 ? this.elements[parentIndex] : this.form;
    parent.appendChild(el);
    this.elements[index] = el;
    // A child placed below its parent's visible area stays out of view, also when it takes the
    // focus: the parent never scrolls.
    if (parentIndex >= 0) parent.addEventListener('scroll', function() {
      parent.scrollTop = 0;
      parent.scrollLeft = 0;
    });
  },

  listenForEdits: function(input, index) {
    var self = this;
    input.addEventListener('input', function(e) {
      if (!e.isComposing) self.post(self.EDIT, index, 0, input.value);
    });
    input.addEventListener('compositionend', function() {
      self.post(self.EDIT, index, 0, input.value);
    });
  },

  // An editable box with a drop-down list of its own: the list opens under the box (over it
  // when there is no room), and a choice from it is an edit like a typed one.
  createCombo: function(index) {
    var self = this;
    var el = document.createElement('div');
    el.className = 'combo';
    var input = document.createElement('input');
    input.type = 'text';
    input.spellcheck = false;
    input.autocomplete = 'off';
    input.setAttribute('role', 'combobox');
    input.setAttribute('aria-expanded', 'false');
    var drop = document.createElement('button');
    drop.type = 'button';
    drop.className = 'drop';
    drop.tabIndex = -1;
    drop.setAttribute('aria-hidden', 'true');
    var list = document.createElement('div');
    list.className = 'list';
    list.setAttribute('role', 'listbox');
    list.hidden = true;
    el.appendChild(input);
    el.appendChild(drop);
    this.listenForEdits(input, index);
    drop.addEventListener('click', function() {
      if (list.hidden) self.openList(el);
      else self.closeLists(null);
      input.focus({preventScroll: true});
    });
    list.addEventListener('click', function(e) {
      var item = e.target.closest('[role=option]');
      if (!item) return;
      input.value = item.textContent;
      self.closeLists(null);
      input.focus({preventScroll: true});
      self.post(self.EDIT, index, 0, input.value);
    });
    input.addEventListener('keydown', function(e) {
      if ((e.altKey && e.key === 'ArrowDown') || e.key === 'F4') {
        e.preventDefault();
        if (list.hidden) self.openList(el);
        else self.closeLists(null);
      }
    });
    el.field = input;
    el.list = list;
    this.form.appendChild(list);
    return el;
  },

  openList: function(el) {
    var list = el.list;
    var top = el.offsetTop + el.offsetHeight;
    list.style.left = el.offsetLeft + 'px';
    list.style.minWidth = el.offsetWidth + 'px';
    list.hidden = false;
    if (top + list.offsetHeight > this.height) top = el.offsetTop - list.offsetHeight;
    list.style.top = Math.max(0, top) + 'px';
    el.field.setAttribute('aria-expanded', 'true');
  },

  closeLists: function(target) {
    for (var i = 0; i < this.elements.length; ++i) {
      var el = this.elements[i];
      if (!el || !el.list || el.list.hidden) continue;
      if (target && el.contains(target) || target && el.list.contains(target)) continue;
      el.list.hidden = true;
      el.field.setAttribute('aria-expanded', 'false');
    }
  },

  lookButton: function(index, face, px, bold) {
    var el = this.elements[index];
    el.style.background = face;
    el.style.font = this.font(px, bold);
  },
  lookCheck: function(index, caption, back, fore, px, bold) {
    var el = this.elements[index];
    el.caption.textContent = caption;
    el.style.background = back;
    el.style.color = fore;
    el.style.font = this.font(px, bold);
  },
  lookText: function(index, alignRight, back, px, bold) {
    var el = this.elements[index];
    if (back) el.style.background = back;
    el.field.style.font = this.font(px, bold);
    el.field.style.textAlign = alignRight ? 'right' : 'left';
  },
  lookLabel: function(index, caption, back, fore, px, bold) {
    var el = this.elements[index];
    var text = document.createElement('span');
    text.className = 'caption';
    text.textContent = caption;
    el.appendChild(text);
    el.caption = text;
    el.style.background = back;
    el.style.color = fore;
    el.style.font = this.font(px, bold);
  },
  // The size a caption needs in whole pixels: as the page lays it out in the face the browser
  // picks for the font, and for a check box with its box and gap (13 px wide, 1 px before and
  // 4 px after it, as the styles draw it).
  captionExtent: function(check, caption, px, bold) {
    var probe = document.createElement('span');
    probe.style.cssText =
        'position:absolute;left:0;top:0;visibility:hidden;white-space:pre;line-height:normal';
    probe.style.font = this.font(px, bold);
    probe.textContent = caption;
    document.body.appendChild(probe);
    var box = probe.getBoundingClientRect();
    document.body.removeChild(probe);
    return {
      width: Math.ceil(box.width) + (check ? 18 : 0),
      height: Math.max(Math.ceil(box.height), check ? 13 : 0),
    };
  },
  lookLine: function(index, colour) {
    this.elements[index].style.background = colour;
  },
  // Drawn unscaled from the box's top-left corner, at the picture's own size.
  lookPicture: function(index, name) {
    var img = document.createElement('img');
    img.src = this.picture(name);
    img.alt = '';
    img.draggable = false;
    this.elements[index].appendChild(img);
  },
  lookCombo: function(index, items, px, bold) {
    var el = this.elements[index];
    el.field.style.font = this.font(px, bold);
    el.list.style.font = this.font(px, bold);
    items.split('\n').forEach(function(text) {
      var item = document.createElement('div');
      item.setAttribute('role', 'option');
      item.textContent = text;
      el.list.appendChild(item);
    });
  },
  describe: function(index, name, description) {
    var el = this.elements[index];
    var target = el.field || el;
    if (name) target.setAttribute('aria-label', name);
    if (description) target.setAttribute('aria-description', description);
  },

  place: function(index, left, top, width, height) {
    var el = this.elements[index];
    var s = el.style;
    s.left = left + 'px';
    s.top = top + 'px';
    s.width = width + 'px';
    s.height = height + 'px';
  },
  // The width a label's caption needs, in form pixels, and its caption drawn at stretch percent
  // of that width (the program says how far).
  captionWidth: function(index) {
    var text = this.elements[index].caption;
    var shown = text.style.transform;
    text.style.transform = '';
    var needed = text.getBoundingClientRect().width / this.scale();
    text.style.transform = shown;
    return needed;
  },
  narrowCaption: function(index, stretch) {
    var text = this.elements[index].caption;
    text.style.transform = stretch < 100 ? 'scaleX(' + stretch / 100 + ')' : '';
  },
  // The form's scale on the page now.
  scale: function() {
    return this.form.getBoundingClientRect().width / this.form.offsetWidth || 1;
  },
  // A solid line with flat ends: a bar pen pixels thick along the line, turned about its start.
  placeLine: function(index, x1, y1, x2, y2, pen) {
    var s = this.elements[index].style;
    var dx = x2 - x1, dy = y2 - y1;
    var half = Math.floor(pen / 2);
    s.left = x1 + 'px';
    s.top = (y1 - half) + 'px';
    s.width = Math.sqrt(dx * dx + dy * dy) + 'px';
    s.height = pen + 'px';
    s.transformOrigin = '0 ' + half + 'px';
    s.transform = 'rotate(' + Math.atan2(dy, dx) + 'rad)';
    // The end points as shown, for page scripts and tests.
    var d = this.elements[index].dataset;
    d.x1 = x1; d.y1 = y1; d.x2 = x2; d.y2 = y2;
  },
  shown: function(index, shown) {
    var el = this.elements[index];
    el.hidden = !shown;
    if (!shown && el.list) this.closeLists(null);
  },
  enabled: function(index, enabled) {
    var el = this.elements[index];
    var field = el.field || el;
    field.disabled = !enabled;
    el.classList.toggle('disabled', !enabled);
  },
  caption: function(index, text) {
    this.elements[index].textContent = text;
  },
  checked: function(index, ticked) {
    this.elements[index].field.checked = ticked;
  },
  // The width a text box's text needs in its face, short of the blanks at either end, and the
  // room its box has for it.
  measureValue: function(index, text) {
    var el = this.elements[index];
    if (!this.measure) this.measure = document.createElement('canvas').getContext('2d');
    var style = getComputedStyle(el.field);
    this.measure.font = style.fontWeight + ' ' + style.fontSize + ' ' + style.fontFamily;
    return {
      needed: this.measure.measureText(text.trim()).width,
      room: el.clientWidth - 4,  // the field keeps 2 px each side
    };
  },
  // A box's text, drawn at stretch percent of its width (same height) as the program says; the
  // end of a text box's text shows, and a text that does not fit loses its leading blank first.
  // A stretch of 0: a box that is never narrowed.
  value: function(index, text, stretch) {
    var el = this.elements[index];
    var input = el.field;
    if (input.value !== text) input.value = text;
    if (!stretch) return;
    var squeeze = stretch / 100;
    input.style.width = squeeze < 1 ? (el.clientWidth / squeeze) + 'px' : '';
    input.style.transform = squeeze < 1 ? 'scaleX(' + squeeze + ')' : '';
    // The end of the text shows: what does not fit is the leading blank.
    input.scrollLeft = input.scrollWidth;
  },
  focus: function(index) {
    var el = this.elements[index];
    (el.field || el).focus({preventScroll: true});
  },

  // The lesson has ended: the form goes, one line says so, and the tab closes where the browser
  // lets a script close it: a window that a script opened, or one with no page to go back to
  // (an installed app's window, a tab opened for the lesson).
  end: function() {
    this.ended = true;
    clearTimeout(CatchupPump.timer);
    var view = document.getElementById('view');
    view.textContent = '';
    var line = document.createElement('p');
    line.id = 'ended';
    line.textContent = '授業は終わりました。もう一度始めるには、ページを読み込み直してください。';
    view.appendChild(line);
    if (window.opener || history.length <= 1) window.close();
  },
};
