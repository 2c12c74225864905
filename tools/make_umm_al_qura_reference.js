#!/usr/bin/env node
// Writes tests/data/umm_al_qura_month_starts.txt, the reference the tests
// hold the program's Umm al-Qura dates to: for every Hijri month that begins
// from 1900 to 2100, the civil date of its first day as ICU's
// islamic-umalqura calendar gives it (through Node's Intl), then the Hijri
// year and month. "2024-03-11 1445 9" says 1 Ramadhan 1445 fell on
// 11 March 2024.
//
// Kept apart from make_umm_al_qura_table.js, which makes the program's
// table, so that a fault in one does not carry into the other.
//
// Usage: node tools/make_umm_al_qura_reference.js [output]

'use strict';
const fs = require('fs');
const path = require('path');

const options = { timeZone: 'UTC', year: 'numeric', month: 'numeric', day: 'numeric' };
const locale = 'en-u-ca-islamic-umalqura-nu-latn';

const lines = [];
for (let date = new Date(Date.UTC(1900, 0, 1)); date.getUTCFullYear() <= 2100;
  date = new Date(date.getTime() + 86400000)) {
  // "9/1/1445 AH": month/day/year.
  const [month, day, year] = date.toLocaleDateString(locale, options).match(/\d+/g).map(Number);
  if (day === 1) lines.push(`${date.toISOString().slice(0, 10)} ${year} ${month}`);
}
const target = process.argv[2] ||
    path.join(__dirname, '..', 'tests', 'data', 'umm_al_qura_month_starts.txt');
fs.writeFileSync(target, lines.join('\n') + '\n');
