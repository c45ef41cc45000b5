// SPDX-License-Identifier: MIT
// The page side of the browser backend: the elements that show the form's controls, the
// listeners that queue the user's input for the C++ pump, the pump's ways of being resumed, the
// scaling of the form to the view, and the end of the lesson. Nothing here runs a handler or
// knows a control's place: the C++ views say what to show.

// How the suspended program is resumed (the kinds of sleep are CatchupPage's).
var CatchupPump = {
  wake: null,         // resumes the program, while it sleeps
  inputWakes: false,  // an input ends this sleep
  byMessage: false,   // the next message ends this sleep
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
    this.inputWakes = kind !== page.DRAW && kind !== page.DRAWN;
    this.byMessage = kind !== page.UNTIL_INPUT;
    this.inputArrived = false;
    if (kind === page.UNTIL_INPUT && ms >= 0) this.timer = setTimeout(this.resume.bind(this), ms);
    if (kind === page.DRAWN) {
      this.afterDrawn();
      // A page out of view draws no frame: its timer comes instead, later.
      this.timer = setTimeout(this.resume.bind(this), this.drawnAtLatest);
    } else if (kind !== page.UNTIL_INPUT) {
      this.post();
    }
  },
  drawnAtLatest: 500,  // ms
  // Posts the message once the page's pictures are decoded and a frame with them is drawn: a
  // message posted from a frame's callback comes after that frame. (A picture in SVG is decoded
  // on the page's thread: what waits for the message does not hold it up.)
  afterDrawn: function() {
    var self = this;
    var pictures =
        Array.prototype.map.call(document.querySelectorAll('#view img[src]'), function(img) {
          return img.decode().catch(function() {});
        });
    Promise.all(pictures).then(function() {
      requestAnimationFrame(function() {
        self.post();
      });
    });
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
  BUTTON: null,
  CHECK: null,
  TEXT: null,
  LABEL: null,
  LINE: null,
  PICTURE: null,
  COMBO: null,
  CLICK: null,
  TOGGLE: null,
  EDIT: null,
  KEY: null,
  UNTIL_INPUT: null,
  YIELD: null,
  DRAW: null,
  FOREVER: null,
  DRAWN: null,
  SHIFT_BIT: null,
  CONTROL_BIT: null,
  ALT_BIT: null,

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

  // The longest text a box holds, as on the desktop; longer pastes are cut there.
  longestText: 32767,
  // The smallest hit area a finger needs, in CSS pixels.
  finger: 44,

  ended: false,
  closing: '',  // what the page shows once the program has ended, in the program's words
  form: null,
  backdrop: null,
  hits: null,    // the layer of hit areas, under the form
  hitsFrame: 0,  // the frame request that lays them out, while one is pending
  ring: null,    // the focus mark, above every control
  said: null,    // the polite live region
  elements: [],  // by the control's index in the stacking order
  width: 0,
  height: 0,
  offset: [0, 0],  // of the form in the view, in CSS pixels
  measure: null,
  pointer: '',  // the kind of pointer last pressed: 'mouse', 'touch' or 'pen'

  posted: 0,  // inputs queued so far

  // The text goes through the program's heap, never its stack: a paste of any length is
  // bounded by memory alone. Each UTF-16 unit takes at most three bytes of UTF-8.
  post: function(kind, index, shift, text) {
    if (this.ended) return;
    ++this.posted;
    var bytes = text.length * 3 + 1;
    stringToUTF8(text, Module._catchup_input_text(bytes), bytes);
    Module._catchup_input(kind, index, shift);
    CatchupPump.input();
  },

  picture: function(name) {
    return (typeof CatchupPictures !== 'undefined' && CatchupPictures[name]) || '';
  },

  font: function(px, bold) {
    var size = (px || 13) * this.textScale();
    return (bold ? 'bold ' : '') + size + 'px var(--faces)';
  },

  // A minimum font size set in the browser would enlarge the form's smaller text past its
  // boxes. Where one is set, the text is laid out this many times larger (so that text of 8 px
  // and more clears the minimum) and drawn scaled back down: it keeps its designed size in the
  // scaled form. Without one this is 1 and nothing is scaled.
  enlarged: 0,
  textScale: function() {
    if (!this.enlarged) {
      var probe = document.createElement('span');
      probe.style.cssText = 'position:absolute;visibility:hidden;font-size:1px';
      probe.textContent = 'x';
      document.body.appendChild(probe);
      var least = parseFloat(getComputedStyle(probe).fontSize) || 1;
      document.body.removeChild(probe);
      this.enlarged = least > 8 ? least / 8 : 1;
    }
    return this.enlarged;
  },
  // The transform that draws enlarged text at its designed size, narrowed by squeeze as well.
  shrink: function(squeeze) {
    var k = this.textScale();
    if (k === 1) return squeeze < 1 ? 'scaleX(' + squeeze + ')' : '';
    return 'scale(' + squeeze / k + ',' + 1 / k + ')';
  },

  createForm: function(name, caption, width, height, back, closing) {
    document.title = caption;
    this.closing = closing;
    var view = document.getElementById('view');
    var form = document.createElement('div');
    // No role of its own: a reader reads the form as the page it is, and hands the keys over
    // in the controls that take them (the focus holder of a manual run is a text box).
    form.id = name;
    form.style.background = back;
    var backdrop = document.createElement('img');
    backdrop.className = 'backdrop';
    backdrop.alt = '';
    backdrop.draggable = false;
    form.appendChild(backdrop);
    var ring = document.createElement('div');
    ring.className = 'ring';
    ring.hidden = true;
    ring.setAttribute('aria-hidden', 'true');
    form.appendChild(ring);
    var hits = document.createElement('div');
    hits.id = 'hits';
    hits.setAttribute('aria-hidden', 'true');
    var said = document.createElement('div');
    said.id = 'said';
    said.setAttribute('role', 'status');
    said.setAttribute('aria-live', 'polite');
    view.textContent = '';  // the form replaces the line that said it was loading
    view.appendChild(hits);
    view.appendChild(form);
    view.appendChild(said);
    if (/[?&]hits\b/.test(location.search)) document.documentElement.classList.add('show-hits');
    this.form = form;
    this.backdrop = backdrop;
    this.ring = ring;
    this.hits = hits;
    this.said = said;
    this.height = height;
    this.setWidth(width);
    var self = this;
    window.addEventListener('resize', function() {
      self.fit();
    });
    // The view also changes size without the window: when a line below it comes or goes.
    if (window.ResizeObserver) {
      new ResizeObserver(function() {
        self.fit();
      }).observe(view);
    }
    window.addEventListener('keydown', function(e) {
      self.keyDown(e);
    }, true);
    document.addEventListener('pointerdown', function(e) {
      self.pointer = e.pointerType;
      self.closeLists(e.target);
    }, true);
    // Some engines report a finger's press as a mouse's to pointer listeners.
    document.addEventListener('touchstart', function() {
      self.pointer = 'touch';
    }, {capture: true, passive: true});
    form.addEventListener('focusin', function(e) {
      self.markFocus(e.target.control);
    });
    form.addEventListener('focusout', function() {
      self.markFocus(null);
    });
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

  // The view's size: the window's, less what the page sets below it (a line that does not stop
  // the lesson), so that such a line never covers the form's foot.
  room: function() {
    var view = this.form.parentNode;
    return {
      width: view.clientWidth || window.innerWidth,
      height: view.clientHeight || window.innerHeight
    };
  },

  // The whole form, scaled uniformly to the largest size that the view holds, centred.
  fit: function() {
    if (!this.form) return;
    var room = this.room();
    var scale = Math.min(room.width / this.width, room.height / this.height);
    if (!(scale > 0)) scale = 1;
    var left = Math.max(0, (room.width - this.width * scale) / 2);
    var top = Math.max(0, (room.height - this.height * scale) / 2);
    this.offset = [left, top];
    this.form.style.transform = this.hits.style.transform =
        'translate(' + left + 'px,' + top + 'px) scale(' + scale + ')';
    this.layoutHits();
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
        el.addEventListener('click', function() {
          self.post(self.CLICK, index, 0, '');
        });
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
        // A read-out stays editable from a keyboard, but a tap on it raises no on-screen one.
        input.setAttribute('inputmode', 'none');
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
    el.kind = kind;
    el.style.zIndex = z;
    var focusable = el.field || el;
    focusable.control = el;
    // The page's order is the tab order (insertInTabOrder), so every stop takes the focus in
    // the order of the document.
    focusable.tabIndex = tab > 0 ? 0 : -1;
    var parent = parentIndex >= 0 ? this.holderOf(this.elements[parentIndex]) : this.form;
    this.insertInTabOrder(parent, el, tab);
    this.elements[index] = el;
    // A child placed below its parent's visible area stays out of view, also when it takes the
    // focus: the parent never scrolls.
    if (parentIndex >= 0)
      parent.addEventListener('scroll', function() {
        parent.scrollTop = 0;
        parent.scrollLeft = 0;
      });
  },

  // The element that holds a box's children: the box itself, or for a picture (an image to a
  // reader, which holds no control) a frame of its place and size beside it, shown with it.
  holderOf: function(box) {
    if (box.getAttribute('role') !== 'img') return box;
    if (!box.frame) {
      var frame = document.createElement('div');
      frame.className = 'frame';
      ['left', 'top', 'width', 'height', 'zIndex'].forEach(function(p) {
        frame.style[p] = box.style[p];
      });
      frame.hidden = box.hidden;
      frame.owner = box;
      box.frame = frame;
    }
    return box.frame;
  },

  // The page reads in the tab order, whatever the stacking (the z-index does that): controls
  // that take no focus first, in the order made, then the others by their place in the tab
  // order, the combo box's list right after its box. A box's children come topmost first and
  // are read bottom first, in the order the box was filled, which is its reading order.
  insertInTabOrder: function(parent, el, tab) {
    el.tabOrder = Math.max(tab, 0);
    if (parent.owner && !parent.parentElement) this.insertInTabOrder(this.form, parent, tab);
    var box = parent.classList.contains('box');
    var before = null;
    for (var c = parent.firstChild; c && !before; c = c.nextSibling)
      if (c.tabOrder > el.tabOrder || (box && c.tabOrder === el.tabOrder)) before = c;
    parent.insertBefore(el, before);
    if (el.list) {
      el.list.tabOrder = el.tabOrder;
      parent.insertBefore(el.list, before);
    }
  },

  listenForEdits: function(input, index) {
    var self = this;
    input.maxLength = this.longestText;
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
    // A press on the button or a row leaves the focus where it is; a mouse's then gives it to
    // the box, as the desktop's does, a finger's does not (it would raise an on-screen keyboard).
    [drop, list].forEach(function(part) {
      part.addEventListener('mousedown', function(e) {
        e.preventDefault();
      });
    });
    drop.addEventListener('click', function() {
      self.toggleList(el);
    });
    list.addEventListener('click', function(e) {
      var item = e.target.closest('[role=option]');
      if (item) self.pick(el, item);
    });
    // In the open list Up and Down move the choice, Enter takes it (or, with none, just closes
    // the list) and Escape closes it, as the desktop's list does.
    input.addEventListener('keydown', function(e) {
      var open = !list.hidden;
      if ((e.altKey && e.key === 'ArrowDown') || e.key === 'F4') {
        self.toggleList(el);
      } else if (open && (e.key === 'ArrowDown' || e.key === 'ArrowUp')) {
        self.moveChoice(el, e.key === 'ArrowDown' ? 1 : -1);
      } else if (open && e.key === 'Enter') {
        var item = list.querySelector('[aria-selected=true]');
        if (item)
          self.pick(el, item);
        else
          self.closeLists(null);
      } else if (open && e.key === 'Escape') {
        self.closeLists(null);
      } else {
        return;
      }
      e.preventDefault();
    });
    el.index = index;
    el.field = input;
    el.list = list;
    return el;
  },

  toggleList: function(el) {
    if (el.list.hidden)
      this.openList(el, this.byTouch());
    else
      this.closeLists(null);
    this.focusField(el);
  },
  byTouch: function() {
    return this.pointer === 'touch';
  },
  // After a choice or a press by mouse or keyboard: the box has the focus, as on the desktop.
  focusField: function(el) {
    if (!this.byTouch()) el.field.focus({preventScroll: true});
  },

  // Opened by touch, its rows are a finger high at the scale the form is drawn. The choice
  // starts on the entry that the box shows.
  openList: function(el, byTouch) {
    var list = el.list;
    var k = this.textScale();
    list.classList.toggle('touch', !!byTouch);
    list.style.setProperty('--row', Math.ceil(this.finger / this.scale()) * k + 'px');
    var items = list.children;
    var current = -1;
    for (var i = 0; i < items.length; ++i)
      if (items[i].textContent === el.field.value) current = i;
    this.choose(el, current);
    var top = el.offsetTop + el.offsetHeight;
    list.style.left = el.offsetLeft + 'px';
    list.style.minWidth = el.offsetWidth * k + 'px';
    list.style.transform = this.shrink(1);
    list.hidden = false;
    var height = list.offsetHeight / k;
    if (top + height > this.height) top = el.offsetTop - height;
    list.style.top = Math.max(0, top) + 'px';
    el.field.setAttribute('aria-expanded', 'true');
  },

  // Marks the entry at i as the choice (none for -1), for the eye and for a screen reader.
  choose: function(el, i) {
    var items = el.list.children;
    for (var k = 0; k < items.length; ++k)
      items[k].setAttribute('aria-selected', k === i ? 'true' : 'false');
    if (i >= 0)
      el.field.setAttribute('aria-activedescendant', items[i].id);
    else
      el.field.removeAttribute('aria-activedescendant');
  },

  // One entry on, or back; with no choice yet, either key starts at the first, as the
  // desktop's list does.
  moveChoice: function(el, step) {
    var items = el.list.children;
    var now = -1;
    for (var k = 0; k < items.length; ++k)
      if (items[k].getAttribute('aria-selected') === 'true') now = k;
    var next = now < 0 ? 0 : now + step;
    this.choose(el, Math.max(0, Math.min(items.length - 1, next)));
  },

  // A choice from the list is an edit like a typed one.
  pick: function(el, item) {
    el.field.value = item.textContent;
    this.closeLists(null);
    this.focusField(el);
    this.post(this.EDIT, el.index, 0, el.field.value);
  },

  closeLists: function(target) {
    for (var i = 0; i < this.elements.length; ++i) {
      var el = this.elements[i];
      if (!el || !el.list || el.list.hidden) continue;
      if (target && (el.contains(target) || el.list.contains(target) || target.hitFor === el))
        continue;
      el.list.hidden = true;
      el.field.setAttribute('aria-expanded', 'false');
      el.field.removeAttribute('aria-activedescendant');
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
    el.caption.style.transform = this.shrink(1);
    el.style.background = back;
    el.style.color = fore;
    el.style.font = this.font(px, bold);
  },
  lookText: function(index, alignRight, back, px, bold) {
    var el = this.elements[index];
    if (back) el.style.background = back;
    el.field.style.font = this.font(px, bold);
    el.measureFont = this.canvasFont(px, bold);
    el.field.style.textAlign = alignRight ? 'right' : 'left';
    this.enlargeField(el.field, '100%', '100% 0');
  },
  // An enlarged field is as many times larger as its text, and drawn scaled back into its box.
  enlargeField: function(field, width, origin) {
    var k = this.textScale();
    if (k === 1) return;
    field.style.width = 'calc((' + width + ') * ' + k + ')';
    field.style.height = 100 * k + '%';
    field.style.padding = '0 ' + 2 * k + 'px';
    field.style.transformOrigin = origin;
    field.style.transform = this.shrink(1);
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
    el.measureFont = this.canvasFont(px, bold);
  },
  // The size a caption needs in whole pixels: as the page lays it out in the face the browser
  // picks for the font, and for a check box with its box and gap (13 px wide, 1 px before and
  // 4 px after it, as the styles draw it). The probe stays in the page, in a box laid out on its
  // own: a measure lays out the probe alone, not the page that the program is building around it.
  captionExtent: function(check, caption, px, bold) {
    if (!this.probe) {
      var holder = document.createElement('div');
      holder.style.cssText = 'position:fixed;left:-10000px;top:0;width:8000px;height:100px;' +
          'contain:strict;visibility:hidden';
      holder.setAttribute('aria-hidden', 'true');
      this.probe = document.createElement('span');
      this.probe.style.cssText = 'position:absolute;left:0;top:0;white-space:pre;line-height:normal';
      holder.appendChild(this.probe);
      document.body.appendChild(holder);
    }
    var probe = this.probe;
    probe.style.font = this.font(px, bold);
    probe.textContent = caption;
    var box = probe.getBoundingClientRect();
    var k = this.textScale();
    return {
      width: Math.ceil(box.width / k) + (check ? 18 : 0),
      height: Math.max(Math.ceil(box.height / k), check ? 13 : 0),
    };
  },
  probe: null,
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
    this.enlargeField(el.field, '100% - 15px', '0 0');
    el.list.id = el.id + '-list';
    el.field.setAttribute('aria-controls', el.list.id);
    items.split('\n').forEach(function(text, i) {
      var item = document.createElement('div');
      item.id = el.id + '-' + i;
      item.setAttribute('role', 'option');
      item.setAttribute('aria-selected', 'false');
      item.textContent = text;
      el.list.appendChild(item);
    });
  },
  heading: function(index) {
    var el = this.elements[index];
    el.setAttribute('role', 'heading');
    el.setAttribute('aria-level', '1');
  },
  describe: function(index, name, description) {
    var el = this.elements[index];
    var target = el.field || el;
    if (name) target.setAttribute('aria-label', name);
    if (description) target.setAttribute('aria-description', description);
  },

  place: function(index, left, top, width, height) {
    var el = this.elements[index];
    if (!this.slide(el, left, top, width, height)) this.setPlace(el, left, top, width, height);
    if (el === this.ring.control) this.markFocus(el);
    if (this.acts(el)) this.layoutHits();
  },
  setPlace: function(el, left, top, width, height) {
    el.shift = null;
    if (el.kind === this.PICTURE) el.style.transform = '';
    [el, el.frame].forEach(function(e) {
      if (!e) return;
      var s = e.style;
      s.left = left + 'px';
      s.top = top + 'px';
      s.width = width + 'px';
      s.height = height + 'px';
    });
  },
  // A picture box that keeps its size and only moves (a walker's figure, at every step of a run)
  // is moved by its layer's transform: the browser then neither lays the page out nor paints it
  // again, it only composes the layer in the new place. The place it was given stays in its
  // style, the move from there in el.shift, which boxOf adds. A box that holds controls moves as
  // any other element, with the frame that holds them.
  slide: function(el, left, top, width, height) {
    if (el.kind !== this.PICTURE || el.frame || !el.style.width ||
        parseFloat(el.style.width) !== width || parseFloat(el.style.height) !== height)
      return false;
    var x = left - parseFloat(el.style.left), y = top - parseFloat(el.style.top);
    el.shift = {x: x, y: y};
    el.style.transform = 'translate3d(' + x + 'px,' + y + 'px,0)';
    return true;
  },
  // The width a label's caption needs, in form pixels, and its caption drawn at stretch percent
  // of that width (the program says how far). It is measured in the label's face without
  // laying the page out: a run writes a caption at every step, and a label in a hidden box
  // measures as it will show.
  captionWidth: function(index) {
    var el = this.elements[index];
    return this.textWidth(el.measureFont, el.caption.textContent) / this.textScale();
  },
  // A font of the page's as a canvas takes it: with the faces' list written out.
  canvasFont: function(px, bold) {
    if (!this.faces)
      this.faces = getComputedStyle(document.documentElement).getPropertyValue('--faces');
    return this.font(px, bold).replace('var(--faces)', this.faces);
  },
  faces: '',
  narrowCaption: function(index, stretch) {
    var text = this.elements[index].caption;
    text.style.transform = this.shrink(stretch < 100 ? stretch / 100 : 1);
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
    d.x1 = x1;
    d.y1 = y1;
    d.x2 = x2;
    d.y2 = y2;
  },
  shown: function(index, shown) {
    var el = this.elements[index];
    el.hidden = !shown;
    if (el.frame) el.frame.hidden = !shown;
    if (!shown && el.list) this.closeLists(null);
    if (!shown && el === this.ring.control) this.markFocus(null);
    if (el.kind !== this.LABEL && el.kind !== this.LINE) this.layoutHits();
  },
  enabled: function(index, enabled) {
    var el = this.elements[index];
    var field = el.field || el;
    field.disabled = !enabled;
    el.classList.toggle('disabled', !enabled);
  },
  caption: function(index, text) {
    var el = this.elements[index];
    if (this.textScale() === 1) {
      el.textContent = text;
      return;
    }
    var span = document.createElement('span');
    span.className = 'enlarged';
    span.textContent = text;
    span.style.transform = 'translate(-50%, -50%) ' + this.shrink(1);
    el.textContent = '';
    el.appendChild(span);
  },
  checked: function(index, ticked) {
    this.elements[index].field.checked = ticked;
  },
  // The width a text box's text needs in its face, short of the blanks at either end, and the
  // room its box has for it.
  // Neither is read from the page's layout: a run writes a read-out at every step.
  measureValue: function(index, text) {
    var el = this.elements[index];
    return {
      needed: this.textWidth(el.measureFont, text.trim()),
      // inside the box's border of 2 px the field keeps 2 px each side; under a minimum font
      // size the text is laid out larger
      room: (parseFloat(el.style.width) - 8) * this.textScale(),
    };
  },
  textWidth: function(font, text) {
    if (!this.measure) this.measure = document.createElement('canvas').getContext('2d');
    // The canvas gives its font back in its own spelling, never equal to the one set: the one
    // set last is kept here, so that the font is parsed and matched only when it changes.
    if (this.measuredIn !== font) this.measure.font = this.measuredIn = font;
    return this.measure.measureText(text).width;
  },
  measuredIn: '',
  // A box's text, drawn at stretch percent of its width (same height) as the program says; the
  // end of a text box's text shows, and a text that does not fit loses its leading blank first.
  // A stretch of 0: a box that is never narrowed.
  value: function(index, text, stretch) {
    var el = this.elements[index];
    var input = el.field;
    if (input.value !== text) input.value = text;
    if (!stretch) return;
    var k = this.textScale();
    var squeeze = stretch / 100;
    // The room inside the box's border of 2 px, from the place the program gave it: reading the
    // page's layout here would lay the page out at every step.
    var inside = parseFloat(el.style.width) - 4;
    if (k === 1)
      input.style.width = squeeze < 1 ? (inside / squeeze) + 'px' : '';
    else
      input.style.width = inside * k / squeeze + 'px';
    input.style.transform = this.shrink(squeeze);
    // The end of the text shows: what does not fit is the leading blank. Scrolled before the
    // next frame, once the page is laid out for it anyway.
    this.scrolling.add(input);
    if (!this.scrollFrame) {
      var self = this;
      this.scrollFrame = requestAnimationFrame(function() {
        self.scrollFrame = 0;
        self.scrolling.forEach(function(i) {
          i.scrollLeft = i.scrollWidth;
        });
        self.scrolling.clear();
      });
    }
  },
  scrolling: new Set(),  // the fields to scroll to their ends before the next frame
  scrollFrame: 0,
  focus: function(index) {
    var el = this.elements[index];
    (el.field || el).focus({preventScroll: true});
  },
  focused: function() {
    var f = document.activeElement;
    return f && f.control ? this.elements.indexOf(f.control) : -1;
  },

  // A picture box with no picture: its own back colour, a frame inside its edge, and the
  // labels painted in it read as the text they are.
  lookBox: function(index, back, frame) {
    var el = this.elements[index];
    el.classList.add('box');
    el.setAttribute('role', 'group');
    // No back colour: nothing beneath the children, as the toolkit has it.
    el.style.background = back || 'transparent';
    if (frame) el.style.boxShadow = 'inset 0 0 0 1px ' + frame;
  },
  alignLabel: function(index, align) {
    this.elements[index].style.textAlign = align;
  },
  // Dashes of three pen widths and gaps of two, from the line's first end.
  dashLine: function(index, colour, pen) {
    this.elements[index].style.background = 'repeating-linear-gradient(to right, ' + colour +
        ' 0 ' + 3 * pen + 'px, transparent ' + 3 * pen + 'px ' + 5 * pen + 'px)';
  },
  // The program narrows the new caption after it (narrowCaption).
  labelCaption: function(index, text) {
    this.elements[index].caption.textContent = text;
  },

  // The focus mark: a black ring with a white one round it, so that one of the two stands out
  // from whatever lies under it, drawn above every control (walker A's figure lies under B's),
  // and only over what shows of a box inside another.
  markFocus: function(el) {
    var ring = this.ring;
    ring.control = el;
    var box = el && this.boxOf(el);
    var p = el && el.parentElement !== this.form && this.boxOf(el.parentElement);
    if (box && p) {
      box = {
        l: Math.max(box.l, p.l),
        t: Math.max(box.t, p.t),
        r: Math.min(box.r, p.r),
        b: Math.min(box.b, p.b)
      };
    }
    // A focus holder lies wholly beyond its box's visible area: the ring goes round the box
    // whose keys it holds.
    if (box && p && (box.r <= box.l || box.b <= box.t)) box = p;
    if (box) box = this.uncovered(el, box);
    ring.hidden = !box || box.r - box.l < 4 || box.b - box.t < 4;
    if (ring.hidden) return;
    ring.style.left = box.l + 'px';
    ring.style.top = box.t + 'px';
    ring.style.width = (box.r - box.l) + 'px';
    ring.style.height = (box.b - box.t) + 'px';
  },

  // What of a control's box shows past the opaque boxes stacked above it or above a box that
  // holds it: a box that spans it across (or down) cuts that part off; the ring marks the rest.
  uncovered: function(el, box) {
    for (var e = el; e && e !== this.form; e = e.parentElement) {
      var z = +e.style.zIndex || 0;
      var above = Array.prototype.filter.call(e.parentElement.children, function(s) {
        return s !== e && !s.hidden && s.classList.contains('box') &&
            s.style.background !== 'transparent' && (+s.style.zIndex || 0) > z;
      });
      for (var i = 0; i < above.length; ++i) {
        var c = this.boxOf(above[i]);
        if (c.l <= box.l && c.r >= box.r) {
          if (c.t <= box.t && c.b > box.t) box.t = Math.min(c.b, box.b);
          if (c.b >= box.b && c.t < box.b) box.b = Math.max(c.t, box.t);
        }
        if (c.t <= box.t && c.b >= box.b) {
          if (c.l <= box.l && c.r > box.l) box.l = Math.min(c.r, box.r);
          if (c.r >= box.r && c.l < box.r) box.r = Math.max(c.l, box.l);
        }
      }
    }
    return box;
  },

  // The element's box in form pixels, its parents' places added.
  boxOf: function(el) {
    var l = 0, t = 0;
    for (var e = el; e && e !== this.form; e = e.parentElement) {
      l += e.offsetLeft + (e.shift ? e.shift.x : 0);
      t += e.offsetTop + (e.shift ? e.shift.y : 0);
    }
    return {l: l, t: t, r: l + el.offsetWidth, b: t + el.offsetHeight};
  },

  say: function(text) {
    // A new text node each time, so that the same words are said again after another run.
    this.said.textContent = '';
    this.said.appendChild(document.createTextNode(text));
  },

  // ---- hit areas for fingers ----

  // The controls that act on a tap.
  acts: function(el) {
    return el.kind === this.BUTTON || el.kind === this.CHECK || el.kind === this.COMBO;
  },

  // Every control that acts on a tap gets a hit area at least a finger wide and high at the
  // scale the form is drawn: an invisible box under the form (whose own surface lets taps
  // through) that passes a tap on to the control. It grows from the control's box into the
  // room about it, up to the middle of the gap to another control that acts and never over
  // any shown control; it may reach past the form's edges into the view. The areas are laid out
  // once before the next frame, however many controls moved or changed meanwhile: a tap can
  // only come after it.
  layoutHits: function() {
    if (!this.hits || this.hitsFrame) return;
    var self = this;
    this.hitsFrame = requestAnimationFrame(function() {
      self.hitsFrame = 0;
      self.placeHits();
    });
  },
  placeHits: function() {
    var scale = this.scale();
    var need = this.finger / scale;
    var room = this.room();
    var view = {
      l: -this.offset[0] / scale,
      t: -this.offset[1] / scale,
      r: (room.width - this.offset[0]) / scale,
      b: (room.height - this.offset[1]) / scale
    };
    var boxes = [];
    for (var i = 0; i < this.elements.length; ++i) {
      var el = this.elements[i];
      if (!el || el.parentElement !== this.form || el.kind === this.LABEL ||
          el.kind === this.LINE || el.hidden)
        continue;
      var box = this.boxOf(el);
      if (box.l >= this.width || box.t >= this.height) continue;  // beyond the form's edge
      box.el = el;
      boxes.push(box);
    }
    var hits = this.hits;
    hits.textContent = '';
    for (var k = 0; k < boxes.length; ++k) {
      var b = boxes[k];
      if (!this.acts(b.el)) continue;
      var area = {l: b.l, t: b.t, r: b.r, b: b.b};
      this.grow(area, boxes, b, 't', 'b', 'l', 'r', need, view);
      this.grow(area, boxes, b, 'l', 'r', 't', 'b', need, view);
      hits.appendChild(this.hitArea(b.el, area));
    }
  },

  // Widens area along one axis (from lo to hi) to need, using the room on each side.
  grow: function(area, boxes, own, lo, hi, across0, across1, need, view) {
    var roomLo = view[lo], roomHi = view[hi];
    for (var k = 0; k < boxes.length; ++k) {
      var o = boxes[k];
      if (o === own || o[across0] >= area[across1] || o[across1] <= area[across0]) continue;
      var shared = this.acts(o.el);
      if (o[hi] <= own[lo]) roomLo = Math.max(roomLo, shared ? (o[hi] + own[lo]) / 2 : o[hi]);
      if (o[lo] >= own[hi]) roomHi = Math.min(roomHi, shared ? (o[lo] + own[hi]) / 2 : o[lo]);
    }
    var extra = Math.max(0, need - (area[hi] - area[lo]));
    var before = Math.min(extra / 2, Math.max(0, area[lo] - roomLo));
    var after = Math.min(extra - before, Math.max(0, roomHi - area[hi]));
    before = Math.min(extra - after, Math.max(0, area[lo] - roomLo));
    area[lo] -= before;
    area[hi] += after;
  },

  hitArea: function(el, area) {
    var hit = document.createElement('div');
    hit.className = 'hit';
    hit.hitFor = el;
    hit.dataset.for = el.id;
    var s = hit.style;
    s.left = area.l + 'px';
    s.top = area.t + 'px';
    s.width = (area.r - area.l) + 'px';
    s.height = (area.b - area.t) + 'px';
    var self = this;
    hit.addEventListener('click', function() {
      if (el.kind === self.COMBO) {
        if (!el.field.disabled) self.toggleList(el);
      } else {
        (el.field || el).click();  // a disabled control takes no click
      }
    });
    return hit;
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
    line.textContent = this.closing;
    view.appendChild(line);
    if (window.opener || history.length <= 1) window.close();
  },
};
